import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Window 2.12
import Widgets.Theme 1.0
import "qrc:/js/keypress.js" as KeyPress

// The frame that shows which control holds the keyboard focus: a rounded
// outline around the control (placed by margin: outside it by default,
// inside it for a control that fills its row), in the control's own colour
// from the theme. It shows while the focus came from the keyboard (Tab,
// Backtab, the keys of a list), never after a click or when a page gives the
// focus itself; and it shows again on a framed control that a popup took
// the focus from (a page, dialog or toast it opened) once the popup has
// closed and given the focus back. A control that takes the focus is
// scrolled into view. Controls also pass their keys to keyPressed() and
// keyReleased(), so that Space and Return press only a control that shows
// the frame, and Tab and the moving keys go through lists row by row
// (keypress.js).
Rectangle {
    id: idFrame

    // The control the frame belongs to (its parent).
    property Item control: parent
    // Shown for keyboard focus: the control's visualFocus by default, or
    // the focus given back to it framed.
    property bool shown: control !== null && (control.visualFocus === true || __givenBack)
    // Distance of the frame's outer edge from the control's: negative
    // outside the control, positive inside.
    property real margin: -4
    // Whether Return presses the control: not a check box, radio button or
    // switch, which Space toggles.
    property bool returnPresses: control !== null && !control.checkable
    // What a key press does: the control's click by default.
    property var press: null

    // The popup that took the focus from the framed control, until the
    // focus comes back (or the control is hidden: its own page closed);
    // whether it came back framed.
    property Item __takenBy: null
    property bool __givenBack: false
    property bool __wasShown: false

    function keyPressed(event) {
        if (KeyPress.viewKeyPressed(idFrame.control, event))
            return
        KeyPress.buttonKeyPressed(idFrame.control, event, idFrame.shown, idFrame.returnPresses,
                                  idFrame.press)
    }

    function keyReleased(event) {
        KeyPress.buttonKeyReleased(idFrame.control, event)
    }

    // The popup item (a child of the window's overlay) that item lies in,
    // or null for the window's own content.
    function __popupOf(item) {
        var overlay = idFrame.Overlay.overlay
        for (var p = item; p && p.parent; p = p.parent) {
            if (p.parent === overlay)
                return p
        }
        return null
    }

    onShownChanged: {
        if (control !== null && control.activeFocus)
            __wasShown = shown
        if (shown)
            KeyPress.ensureVisible(control, Math.max(0, -margin) + border.width)
    }

    Connections {
        target: idFrame.control
        function onActiveFocusChanged() {
            var control = idFrame.control
            if (control.activeFocus) {
                idFrame.__givenBack = idFrame.__takenBy !== null
                idFrame.__takenBy = null
            } else {
                idFrame.__givenBack = false
                var popup = idFrame.__popupOf(idFrame.Window.activeFocusItem)
                idFrame.__takenBy = idFrame.__wasShown && popup !== idFrame.__popupOf(control)
                        ? popup : null
                idFrame.__wasShown = false
            }
        }
        function onVisibleChanged() {
            if (!idFrame.control.visible)
                idFrame.__takenBy = null
        }
    }

    anchors.fill: parent
    anchors.margins: margin
    visible: shown
    z: 100
    color: "transparent"
    border.width: 2
    border.color: Theme.buttonBlueColor
}
