import QtQuick 2.12
import QtQuick.Controls 2.12
import Lib.Util 1.0

// A press-and-hold cell or row of a list (a box, an entry, a note card):
// holding it for 500 ms makes it the list's current item and reports held();
// every release reports opened() unless it is the current item, so the
// release that ends a hold opens nothing. From the keyboard it is a Tab
// stop with the focus frame: Space works as the pointer does (a press held
// for 500 ms is a hold), Return opens it as a click does.
DelayButton {
    id: idButton

    // The list's current (held) item, which a release does not open.
    property bool current: false
    property alias focusFrame: idFocusFrame

    signal opened()
    signal held()

    delay: 500
    padding: 0
    focusPolicy: Qt.TabFocus
    Keys.onPressed: idFocusFrame.keyPressed(event)
    Keys.onReleased: idFocusFrame.keyReleased(event)
    onActivated: {
        checked = false
        held()
    }
    onReleased: {
        checked = false
        if (!current)
            opened()
    }

    FocusFrame {
        id: idFocusFrame
        returnPresses: true
        press: function () {
            if (!idButton.current)
                idButton.opened()
        }
        radius: Util.unitHeight / 2
    }
}
