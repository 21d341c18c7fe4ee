import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Window 2.12
import Widgets.Theme 1.0
import "qrc:/js/keypress.js" as KeyPress

// The frame that shows which control holds the keyboard focus: a rounded
// outline around the control (placed by margin: outside it by default,
// inside it for a control that fills its row), in the control's own colour
// from the theme, or a shade of it that stands out on what lies beneath. It
// shows while the focus came from the keyboard (Tab, Backtab, the keys of a
// list), never after a click or when a page gives the focus itself; and it
// shows again on a framed control that a popup (a page, dialog or toast it
// opened) or the window's time in the background took the focus from, once
// the focus is given back. A control that takes the focus is scrolled into
// view; one that is hidden gives it up (see __hidden). Controls also pass
// their keys to keyPressed() and keyReleased(), so that Space and Return
// press only a control that shows the frame, and Tab and the moving keys go
// through lists row by row (keypress.js).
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
    readonly property real ringWidth: 2

    // The popup that took the focus from the control (the frame itself while
    // the window is in the background), until the focus comes back (or the
    // control is hidden: its own page closed), and whether the frame showed
    // then; whether the focus came back framed.
    property Item __takenBy: null
    property bool __takenFramed: false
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

    // Where the keyboard focus stands with the control: held (the control
    // has it, or a popup took it from the control and gives it back to it on
    // closing) and framed (the frame shows, or showed when the popup took
    // it).
    function focusState() {
        var active = control !== null && control.activeFocus
        var taken = control !== null && !active && control.focus && __takenBy !== null
        return { held: active || taken, framed: active ? shown : taken && __takenFramed }
    }

    // Gives the control (or stop, the item in it that takes the keys) the
    // focus that state (focusState() of another control: one a list has just
    // replaced, or one just hidden) describes: at once, or, while a popup
    // holds it, as the focus that the popup gives back on closing.
    function takeFocus(state, stop) {
        var item = stop || control
        if (item === null || !state.held)
            return
        var holder = __popupOf(idFrame.Window.activeFocusItem)
        if (holder === null || holder === __popupOf(item)) {
            item.forceActiveFocus(state.framed ? Qt.TabFocusReason : Qt.OtherFocusReason)
            return
        }
        item.focus = true
        __takenBy = holder
        __takenFramed = state.framed
    }

    // The control was hidden while the focus was with it. The focus never
    // stays on a hidden control: a popup that closed forgets it (opened
    // again, nothing in it has the focus until Tab gives it); a control
    // hidden on its page while a popup it opened holds the focus hands it on
    // to the next stop of its page, framed as it was, to be given back there
    // when the popup closes; a control hidden while it has the focus loses
    // it to its page.
    function __hidden() {
        var state = focusState()
        __takenBy = null
        if (!control.focus)
            return
        var page = __popupOf(control)
        var next = null
        if (state.held && !control.activeFocus && (page === null || page.visible)) {
            next = control.nextItemInFocusChain(true)
            if (next === control || (next && (__popupOf(next) !== page || !next.visible)))
                next = null
        }
        control.focus = false
        // Nor on a hidden item holding it (a loader that held the control).
        for (var p = control.parent; p && p !== page && p.activeFocus && !p.visible; p = p.parent)
            p.focus = false
        if (next === null)
            return
        var frame = KeyPress.frameOf(next)
        if (frame !== null)
            frame.takeFocus(state, next)
        else
            next.focus = true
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
            KeyPress.ensureVisible(control, Math.max(0, -margin) + ringWidth)
    }

    Connections {
        target: idFrame.control
        function onActiveFocusChanged() {
            var control = idFrame.control
            if (control.activeFocus) {
                idFrame.__givenBack = idFrame.__takenBy !== null && idFrame.__takenFramed
                idFrame.__takenBy = null
            } else {
                idFrame.__givenBack = false
                // No focus item: the window went to the background, and
                // gives the focus back when it comes again.
                var item = idFrame.Window.activeFocusItem
                var popup = item !== null ? idFrame.__popupOf(item) : idFrame
                idFrame.__takenBy = popup !== idFrame.__popupOf(control) ? popup : null
                idFrame.__takenFramed = idFrame.__wasShown
                idFrame.__wasShown = false
            }
        }
        function onVisibleChanged() {
            if (!idFrame.control.visible)
                idFrame.__hidden()
        }
    }

    // The fill of a rectangle or of a canvas (its fillColor, else its
    // color), or undefined.
    function __fillOf(item) {
        if (!item)
            return undefined
        if (item.border !== undefined && item.radius !== undefined)
            return item.color
        if (typeof item.requestPaint === "function")
            return item.fillColor !== undefined ? item.fillColor : item.color
        return undefined
    }

    // The colour that item (or its background) paints beneath its
    // children, or null.
    function __paintOf(item) {
        var candidates = [__fillOf(item), __fillOf(item.background)]
        for (var i = 0; i < candidates.length; ++i) {
            var c = candidates[i]
            if (c !== undefined && c !== null && c.a !== undefined && c.a >= 0.5)
                return c
        }
        return null
    }

    // The colour the ring is drawn on: inside the control (a positive
    // margin) the control's own, else what lies around it (past the items
    // that the control fills).
    function __surface() {
        var start = control
        if (margin < 0) {
            start = control.parent
            while (start && start.parent && Math.abs(start.width - control.width) < 1
                   && Math.abs(start.height - control.height) < 1)
                start = start.parent
        }
        var overlay = idFrame.Overlay.overlay
        for (var p = start; p && p !== overlay; p = p.parent) {
            var c = __paintOf(p)
            if (c !== null)
                return c
            if (p.parent === overlay)
                return Theme.popupColor
        }
        return Theme.pageColor
    }

    // The opacity the ring is drawn at: that of the items it lies in.
    function __opacity() {
        var alpha = 1
        for (var p = idFrame; p; p = p.parent)
            alpha *= p.opacity
        return alpha
    }

    anchors.fill: parent
    anchors.margins: margin
    visible: shown
    z: 100
    color: "transparent"
    // The colour asked for: the control's own. The ring shows it, or a
    // shade of it that stands out on what lies beneath (at least 3:1).
    border.width: 0
    border.color: Theme.textBlueColor

    Rectangle {
        id: idRing
        objectName: "focusRing"
        anchors.fill: parent
        radius: idFrame.radius
        color: "transparent"
        border.width: idFrame.ringWidth
        border.color: idFrame.shown ? Theme.readableOn(idFrame.border.color, idFrame.__surface(), 3,
                                                       idFrame.__opacity())
                                    : idFrame.border.color
    }
}
