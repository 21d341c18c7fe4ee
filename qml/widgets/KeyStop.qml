import QtQuick 2.12
import QtQuick.Templates 2.12 as T
import Lib.Util 1.0

// The Tab stop of something that takes its clicks in a mouse area of its
// own (a row of a group, a cell, a picture): an invisible button filling its
// parent, beneath that mouse area, with the focus frame. Space and Return
// there report clicked(), as a click does; a click leaves the focus where
// it is. `down` is true while Space holds it.
T.AbstractButton {
    id: idStop

    // The frame's distance from the parent's edge (inside when positive).
    property alias frameMargin: idFocusFrame.margin
    property alias frameRadius: idFocusFrame.radius

    anchors.fill: parent
    focusPolicy: enabled ? Qt.TabFocus : Qt.NoFocus
    Keys.onPressed: idFocusFrame.keyPressed(event)
    Keys.onReleased: idFocusFrame.keyReleased(event)

    FocusFrame {
        id: idFocusFrame
        radius: Util.unitHeight / 2
    }
}
