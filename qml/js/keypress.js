// Keys as a desktop user presses them on the widgets: the one confirm button
// of a page that Return presses (once, and only on a page that has come in),
// Space and Return on a control that shows the keyboard focus, Tab and the
// moving keys in lists and grids, a list's place and focus kept when it is
// read again, the scrolling that brings the control with the focus into
// view, and the keys of a keypad.
.pragma library

// For this long after a key pressed a button, Return and Enter press
// nothing: the page or step that press brought is still coming in (a sheet
// slides in within 200 ms), and a second Return that quick went down on the
// page before, which it has pressed already.
var RETURN_SETTLE_MS = 250

// Until when Return presses nothing (milliseconds since the epoch).
var __settleEnd = 0

// Whether Return may press a button now: no key has just pressed one.
function returnSettled() {
    var now = Date.now()
    // An end beyond the settle time ahead: the clock was put back.
    return now >= __settleEnd || __settleEnd - now > RETURN_SETTLE_MS
}

// A key was typed into a field: it went down on the page that is there now,
// and so does a Return after it.
function keyTyped() {
    __settleEnd = 0
}

// Whether the page holding item has come in: a popup page marks the item
// its content stands on with pageOpened, which is false while the page
// comes in or goes out.
function __pageOpened(item) {
    for (var p = item; p; p = p.parent) {
        if (p.pageOpened === false)
            return false
    }
    return true
}

// Presses button for a key press (with `press`, else its click): once per
// press (a held key does not repeat it), and only while the button is shown
// and enabled. Returns whether the key was taken; a key not taken goes on
// to the items around. A key taken while the button's page is still coming
// in, or just after another key pressed a button (RETURN_SETTLE_MS), presses
// nothing.
function pressButton(button, event, press) {
    if (!button || !button.visible || !button.enabled) {
        event.accepted = false
        return false
    }
    event.accepted = true
    if (event.isAutoRepeat || !returnSettled() || !__pageOpened(button))
        return true
    if (press) {
        press()
    } else {
        // As a click does: a checkable button (not a check box, radio
        // button or switch, which Return does not press) toggles first.
        if (button.checkable && typeof button.toggle === "function")
            button.toggle()
        button.clicked()
    }
    // From when the click has done its work, which may take a while.
    __settleEnd = Date.now() + RETURN_SETTLE_MS
    return true
}

function __isSpace(key) {
    return key === Qt.Key_Space || key === Qt.Key_Select
}

function __isReturn(key) {
    return key === Qt.Key_Return || key === Qt.Key_Enter
}

// Space and Return on a button (any control that Space presses): they press
// only a button that shows its focus frame (`framed`: the focus came from
// Tab or Backtab, or came back to it from a page a key opened). Space then
// works as Qt's controls make it work (press, click on release; a check box
// or switch toggles); Return presses the button once with `press` (its
// click), and only when `returnPresses` (not on a check box, a radio button
// or a switch). Space on a button that shows no frame (it took the focus
// from a click, or a page gave it) does nothing; Return goes on to the page,
// whose confirm button it may press.
function buttonKeyPressed(button, event, framed, returnPresses, press) {
    var key = event.key
    if (__isSpace(key)) {
        event.accepted = !framed
    } else if (__isReturn(key)) {
        if (framed && returnPresses)
            pressButton(button, event, press)
        else
            event.accepted = false
    } else {
        event.accepted = false
    }
}

// The release of a key that buttonKeyPressed() handled: Space finishes the
// press it started; a release without that press (Qt's controls would
// click on it) does nothing.
function buttonKeyReleased(button, event) {
    event.accepted = __isSpace(event.key) && !button.pressed
}

// --- Lists and grids ------------------------------------------------------
//
// A row (a delegate of a ListView or GridView) holds one or more Tab stops.
// Tab and Backtab go through the rows in the order of the model, one row
// after the other, and leave the list after its last row (before its first);
// Tab into a list from outside lands on the first row in view (Backtab on
// the last). Up and Down (and Left and Right in a grid), Page Up and Page
// Down, Home and End move the focus to another row. The row that takes the
// focus is scrolled into view. Only the rows the view has made are looked
// at, so nothing here grows with the length of the list.

// The Tab stops of a row, in the order of the focus chain.
function __stops(item, out) {
    out = out || []
    if (!item || !item.visible || !item.enabled)
        return out
    if (item.activeFocusOnTab === true)
        out.push(item)
    var kids = item.children
    for (var i = 0; i < kids.length; ++i)
        __stops(kids[i], out)
    return out
}

function __isItemView(item) {
    return item && typeof item.positionViewAtIndex === "function"
            && typeof item.itemAtIndex === "function" && typeof item.indexAt === "function"
}

// The list or grid that item lies in and its row: { view, row, index },
// or null.
function __viewRow(item) {
    for (var p = item; p && p.parent; p = p.parent) {
        var view = p.parent.parent
        if (__isItemView(view) && p.parent === view.contentItem) {
            var index = view.indexAt(p.x + p.width / 2, p.y + p.height / 2)
            if (index >= 0 && view.itemAtIndex(index) === p)
                return { view: view, row: p, index: index }
        }
    }
    return null
}

function __inside(item, ancestor) {
    for (var p = item; p; p = p.parent) {
        if (p === ancestor)
            return true
    }
    return false
}

function __reason(forward) {
    return forward ? Qt.TabFocusReason : Qt.BacktabFocusReason
}

// The view's column count: 1 for a list.
function __columns(view) {
    if (view.cellWidth === undefined)
        return 1
    return Math.max(1, Math.floor(view.width / view.cellWidth))
}

// Gives the focus to row `index` of view, scrolled into view: to its stop
// number `stop` (counted from the end when negative), else its last.
function __focusRow(view, index, stop, forward) {
    // ItemView.Contain: the least scrolling that shows the whole row.
    view.positionViewAtIndex(index, 4)
    var row = view.itemAtIndex(index)
    if (!row)
        return false
    var stops = __stops(row)
    if (stops.length === 0)
        return false
    var at = stop < 0 ? stops.length + stop : Math.min(stop, stops.length - 1)
    stops[Math.max(0, at)].forceActiveFocus(__reason(forward))
    return true
}

// The row in view that Tab into the view lands on: the first whose top is
// in view (forward), or the last whose bottom is; else the nearest made.
function __rowInView(view, forward) {
    var kids = view.contentItem.children
    var top = view.contentY
    var bottom = view.contentY + view.height
    var best = -1
    for (var i = 0; i < kids.length; ++i) {
        var row = kids[i]
        if (!row.visible)
            continue
        var index = view.indexAt(row.x + row.width / 2, row.y + row.height / 2)
        if (index < 0 || view.itemAtIndex(index) !== row)
            continue
        var inView = forward ? row.y >= top - 1 && row.y < bottom
                             : row.y + row.height <= bottom + 1 && row.y + row.height > top
        if (inView && (best < 0 || (forward ? index < best : index > best)))
            best = index
    }
    if (best < 0)
        best = forward ? view.indexAt(view.contentX + 1, top + 1)
                       : view.indexAt(view.contentX + 1, bottom - 1)
    if (best < 0)
        best = forward ? 0 : view.count - 1
    return best
}

// The first stop after (before) the view in the focus chain from item.
function __leaveView(view, item, forward) {
    var next = item.nextItemInFocusChain(forward)
    while (next && next !== item && __inside(next, view))
        next = next.nextItemInFocusChain(forward)
    if (next && next !== item)
        next.forceActiveFocus(__reason(forward))
}

// Tab or Backtab on a stop of a row.
function __tabInView(at, item, forward) {
    var stops = __stops(at.row)
    var k = stops.indexOf(item)
    var next = k + (forward ? 1 : -1)
    if (k >= 0 && next >= 0 && next < stops.length) {
        stops[next].forceActiveFocus(__reason(forward))
        return
    }
    var index = at.index + (forward ? 1 : -1)
    if (index >= 0 && index < at.view.count && __focusRow(at.view, index, forward ? 0 : -1, forward))
        return
    __leaveView(at.view, item, forward)
}

// The row a moving key leads to from row `index`, or -1 for a key that
// moves nothing.
function __movedRow(view, row, index, key) {
    var columns = __columns(view)
    var pitch = view.cellHeight !== undefined ? view.cellHeight
                                              : row.height + (view.spacing || 0)
    var page = Math.max(1, Math.floor(view.height / Math.max(1, pitch))) * columns
    var last = view.count - 1
    var to
    if (key === Qt.Key_Up)
        to = index - columns
    else if (key === Qt.Key_Down)
        to = index + columns
    else if (key === Qt.Key_Left && columns > 1)
        to = index - 1
    else if (key === Qt.Key_Right && columns > 1)
        to = index + 1
    else if (key === Qt.Key_PageUp)
        to = index - page
    else if (key === Qt.Key_PageDown)
        to = index + page
    else if (key === Qt.Key_Home)
        to = 0
    else if (key === Qt.Key_End)
        to = last
    else
        return -1
    return Math.max(0, Math.min(to, last))
}

// The keys of lists and grids for the stop `item` that holds the focus:
// returns whether the key was taken. Tab into a view from a stop outside it
// lands on a row in view.
function viewKeyPressed(item, event) {
    var key = event.key
    var modifiers = event.modifiers & ~Qt.KeypadModifier
    var isBacktab = key === Qt.Key_Backtab || (key === Qt.Key_Tab && (modifiers & Qt.ShiftModifier))
    var isTab = key === Qt.Key_Tab && !isBacktab
    if ((isTab || isBacktab) && (modifiers & (Qt.ControlModifier | Qt.AltModifier)))
        return false
    var at = __viewRow(item)
    if (isTab || isBacktab) {
        if (at) {
            __tabInView(at, item, isTab)
            event.accepted = true
            return true
        }
        var next = item.nextItemInFocusChain(isTab)
        var into = next ? __viewRow(next) : null
        if (!into)
            return false
        var index = __rowInView(into.view, isTab)
        if (!__focusRow(into.view, index, isTab ? 0 : -1, isTab))
            next.forceActiveFocus(__reason(isTab))
        event.accepted = true
        return true
    }
    if (!at || modifiers !== Qt.NoModifier)
        return false
    var to = __movedRow(at.view, at.row, at.index, key)
    if (to < 0)
        return false
    event.accepted = true
    if (to !== at.index)
        __focusRow(at.view, to, Math.max(0, __stops(at.row).indexOf(item)), to > at.index)
    return true
}

// --- A list's place across a reload ---------------------------------------
//
// A list or grid whose model is read again (after a menu's answer, an edit,
// a deletion) is a new set of rows: the view would show its first row and
// the focus would be lost with the row that held it. reloadKeepingPlace()
// keeps the place instead: the row the focus is with (else the held, current
// row; else the first row in view) stays where it was in the view, found
// again by its record's id, or its neighbour takes its place when it is
// gone; and the focus goes to the same stop of that row, framed when it was.

// The focus frame of a stop (the frame of the control it is or lies in),
// or null.
function frameOf(stop) {
    for (var p = stop; p; p = p.parent) {
        var kids = p.children
        for (var i = 0; i < kids.length; ++i) {
            if (typeof kids[i].focusState === "function")
                return kids[i].control === p ? kids[i] : null
        }
    }
    return null
}

// The made row at `index`, or null.
function __madeRow(view, index) {
    return index >= 0 && index < view.count ? view.itemAtIndex(index) : null
}

// The index of the made row holding item, or -1.
function __indexOfRow(view, row) {
    var index = view.indexAt(row.x + row.width / 2, row.y + row.height / 2)
    return index >= 0 && view.itemAtIndex(index) === row ? index : -1
}

function __recordId(view, index) {
    var model = view.model
    var record = model && index >= 0 && index < model.length ? model[index] : null
    return record && record.id !== undefined ? record.id : null
}

function __indexOfId(view, id, fallback) {
    var model = view.model || []
    if (id !== null) {
        for (var i = 0; i < model.length; ++i) {
            if (model[i] && model[i].id === id)
                return i
        }
    }
    return Math.min(fallback, view.count - 1)
}

// The focus within the made rows of view: { index, stop (its number in the
// row), item (the stop), frame, state } or null.
function __focusInView(view) {
    var kids = view.contentItem.children
    for (var i = 0; i < kids.length; ++i) {
        var index = __indexOfRow(view, kids[i])
        if (index < 0)
            continue
        var stops = __stops(kids[i])
        for (var k = 0; k < stops.length; ++k) {
            var frame = frameOf(stops[k])
            var state = frame ? frame.focusState() : null
            if (state && state.held)
                return { index: index, stop: k, item: stops[k], frame: frame, state: state }
        }
    }
    return null
}

// The first made row whose top is in view, or -1.
function __firstRowInView(view) {
    var best = -1
    var kids = view.contentItem.children
    for (var i = 0; i < kids.length; ++i) {
        var index = __indexOfRow(view, kids[i])
        if (index >= 0 && kids[i].visible && kids[i].y + kids[i].height > view.contentY
                && (best < 0 || index < best))
            best = index
    }
    return best
}

// Whether the keyboard focus (focusItem, the window's) is on a stop within
// item that shows its frame.
function framedWithin(item, focusItem) {
    if (!focusItem || !__inside(focusItem, item))
        return false
    var frame = frameOf(focusItem)
    return frame !== null && frame.shown
}

// Gives the focus to the first stop of row `index` of view, framed and
// scrolled into view.
function focusRow(view, index) {
    return index >= 0 && index < view.count && __focusRow(view, index, 0, true)
}

// Makes row `index` the current row of view (the held or chosen one)
// without moving the keyboard focus: an item view gives the focus to its
// current row, which would take it (and its frame) from the stop that has
// it.
function setCurrentIndex(view, index) {
    var focus = __focusInView(view)
    view.currentIndex = index
    if (focus && !focus.item.activeFocus)
        focus.frame.takeFocus(focus.state)
}

// Reloads view with reload() (which sets its model anew), keeping its place
// and the focus as described above. A view that is hidden or empty is only
// reloaded.
function reloadKeepingPlace(view, reload) {
    if (!view.visible || view.count === 0) {
        reload()
        return
    }
    var focus = __focusInView(view)
    var anchor = focus ? focus.index : -1
    if (anchor < 0 && __madeRow(view, view.currentIndex))
        anchor = view.currentIndex
    if (anchor < 0)
        anchor = __firstRowInView(view)
    var anchorRow = __madeRow(view, anchor)
    var anchorId = __recordId(view, anchor)
    var offset = anchorRow ? anchorRow.y - view.contentY : 0
    var focusId = focus ? __recordId(view, focus.index) : null

    reload()
    if (view.count === 0 || !anchorRow)
        return

    var to = __indexOfId(view, anchorId, anchor)
    // ItemView.Beginning makes the row and tells where it lies; the view
    // is then scrolled to put it where the old one was.
    view.positionViewAtIndex(to, 0)
    var row = __madeRow(view, to)
    if (row) {
        var minY = view.originY - (view.topMargin || 0)
        var maxY = Math.max(minY, view.originY + view.contentHeight + (view.bottomMargin || 0)
                            - view.height)
        view.contentY = Math.max(minY, Math.min(row.y - offset, maxY))
    }
    if (!focus)
        return
    var focusTo = __indexOfId(view, focusId, focus.index)
    var focusRow = __madeRow(view, focusTo)
    if (!focusRow) {
        view.positionViewAtIndex(focusTo, 4)
        focusRow = __madeRow(view, focusTo)
    }
    var stops = focusRow ? __stops(focusRow) : []
    if (stops.length === 0)
        return
    var stop = stops[Math.min(focus.stop, stops.length - 1)]
    var frame = frameOf(stop)
    if (frame)
        frame.takeFocus(focus.state)
}

// Scrolls every list, grid and scrolling page that item lies in so that
// item, and `margin` pixels around it, are in view, clear of the view's own
// top and bottom margins (the room kept for its float controls).
function ensureVisible(item, margin) {
    var inner = item
    for (var p = item.parent; p; p = p.parent) {
        if (p.contentItem === undefined || p.contentY === undefined || typeof p.flick !== "function")
            continue
        if (p.contentHeight <= p.height && p.contentY === p.originY - (p.topMargin || 0))
            continue
        var pos = inner.mapToItem(p.contentItem, 0, 0)
        var top = pos.y - margin - (p.topMargin || 0)
        var bottom = pos.y + inner.height + margin + (p.bottomMargin || 0)
        var y = p.contentY
        if (bottom > y + p.height)
            y = bottom - p.height
        if (top < y)
            y = top
        var minY = p.originY - (p.topMargin || 0)
        var maxY = Math.max(minY, p.originY + p.contentHeight + (p.bottomMargin || 0) - p.height)
        y = Math.max(minY, Math.min(y, maxY))
        if (y !== p.contentY)
            p.contentY = y
        inner = p
    }
}

// The key value of a keypad for a key press: 0 to 9 for the digit keys of
// the main row and of the numeric keypad, -1 (backspace) for Backspace and
// Delete; null for any other key or a digit typed with a modifier.
function keypadValue(event) {
    var modifiers = event.modifiers & ~Qt.KeypadModifier
    if (modifiers !== Qt.NoModifier)
        return null
    var key = event.key
    if (key >= Qt.Key_0 && key <= Qt.Key_9)
        return key - Qt.Key_0
    if (key === Qt.Key_Backspace || key === Qt.Key_Delete)
        return -1
    return null
}
