import QtQuick 2.12
import QtQuick.LocalStorage 2.12
import Lib.Util 1.0
import Lib.Encryptor 1.0
import Widgets.Theme 1.0
import "qrc:/js/db.js" as DB
import "qrc:/js/dbcloud.js" as DBCloud
import "../frame/Fixture.js" as Fixture
import "../common/pagetest.js" as T
import "../screens/pixels.js" as Pixels
import "../common"

// The test case of the keyboard tests: the program's real window with a
// stored vault opened from the keyboard, the control that holds the focus
// and its frame, walks with Tab and Backtab, and the rows of long lists.
KeyloftTestCase {
    id: idBase

    property var win: null
    property real now: 1600000000000

    function init() {
        // The last case's keys are not taken for this one's.
        T.waitReturnSettled(idBase)
        Fixture.reset(LocalStorage, Encryptor, Util)
        DBCloud.localStorage = LocalStorage
        DBCloud.libEncryptor = Encryptor
        DBCloud.clear()
        DBCloud.root = {}
        now = 1600000000000
    }

    function cleanup() {
        if (win) {
            win.popupMsg.close()
            win.close()
            win.destroy()
            win = null
        }
        Theme.enableDarkMode(false)
    }

    function startApp() {
        var comp = Qt.createComponent("qrc:/main.qml")
        compare(comp.status, Component.Ready, comp.errorString())
        win = comp.createObject(null)
        verify(win)
        win.currentTimeMs = function () { return idBase.now }
        // No window manager activates it under the private X server.
        win.requestActivate()
        tryVerify(function () { return win.active })
        return win
    }

    // A stored vault with the password 123456 (typeIndex 0: keypad, 1:
    // text), with the security questions q1/a and q2/b when `questions`,
    // opened from the keyboard, with the one-use hints spent.
    function openVault(typeIndex, questions) {
        var prompt = DB.root.app.prompt
        prompt.pwdBoxEdit = false
        prompt.pwdItemEdit = false
        prompt.noteBoxEdit = false
        prompt.noteItemEdit = false
        prompt.noteAttrEdit = false
        Fixture.makeVault(Encryptor, "123456", typeIndex, questions ? ["a", "b"] : null, 0)
        startApp()
        compare(win.loginStack.currentIndex, 1)
        T.typeText(idBase, "123456")
        tryCompare(win.loginStack, "currentIndex", 2)
        waitForRendering(win.contentItem)
    }

    function lockNow() {
        now += 1000
        PhoneNotify.emitApplicationDidEnterBackground()
        now += 60000
        PhoneNotify.emitApplicationWillEnterForeground()
        tryCompare(win.lockPopup, "opened", true)
    }

    // The control holding the keyboard focus: the named item the focus
    // item is (a button) or lies in (the edit around a text field).
    function focused() {
        for (var item = win.activeFocusItem; item; item = item.parent) {
            if (item.objectName !== "")
                return item
        }
        return null
    }

    function focusedName() {
        var item = focused()
        return item ? stopName(item) : "(none)"
    }

    // A control's name; a row of a group of rows is named after its
    // group too ("securityPanel/row0").
    function stopName(item) {
        var name = item.objectName
        if (!/^row[0-9]+$/.test(name))
            return name
        for (var p = item.parent; p; p = p.parent) {
            if (p.objectName !== "")
                return p.objectName + "/" + name
        }
        return name
    }

    // The focus frame of the control that item is or lies in.
    function frameOf(item) {
        for (var p = item; p; p = p.parent) {
            for (var i = 0; i < p.children.length; ++i) {
                if (String(p.children[i]).indexOf("FocusFrame_QMLTYPE") === 0)
                    return p.children[i]
            }
        }
        return null
    }

    function inside(item, popup) {
        for (var p = item; p; p = p.parent) {
            if (p === popup.contentItem)
                return true
        }
        return false
    }

    // Presses key `count` times; after each press the focus must be on a
    // shown control inside `popup` (null: anywhere) that shows its focus
    // frame. Returns the names of the controls in the order they took the
    // focus.
    function walk(key, count, popup) {
        var names = []
        for (var i = 0; i < count; ++i) {
            keyClick(key)
            var item = focused()
            verify(item, "no control has the focus after " + names.join(", "))
            verify(!popup || inside(win.activeFocusItem, popup),
                   item.objectName + " is not in the open page")
            verify(T.isShown(item), item.objectName + " is hidden")
            var frame = frameOf(win.activeFocusItem)
            verify(frame && frame.visible, "no focus frame on " + stopName(item))
            names.push(stopName(item))
        }
        return names
    }

    // Tab through the whole page and round to where it started, Backtab
    // back: `order` is the reading order, starting after the control
    // that has the focus (which it ends with).
    function expectTabOrder(popup, order) {
        compare(walk(Qt.Key_Tab, order.length, popup), order)
        var back = order.slice(0, order.length - 1).reverse()
        back.push(order[order.length - 1])
        compare(walk(Qt.Key_Backtab, order.length, popup), back)
    }

    function openEntryEditor() {
        T.tap(idBase, T.findType(T.find(win.homePage, "homeTitleBar"), "PlusButton"))
        var menu = T.find(win.homePage, "pwdPageMenu")
        tryCompare(menu, "opened", true)
        T.tap(idBase, T.find(menu, "pageMenuItem_1"))
        var editor = T.find(win.homePage, "homeEditPwdItemPage")
        tryCompare(editor, "opened", true)
        return editor
    }

    function settingsRow(panelName, idx) {
        T.tap(idBase, findChild(win.navBar, "navBtnSetting"))
        T.tap(idBase, T.find(T.find(win.contentItem, panelName), "row" + idx))
    }

    function settingsPage(name) {
        var page = T.find(win.contentItem, name)
        tryCompare(page, "opened", true)
        return page
    }

    // The settings tab's toast after a change, dismissed.
    function dismissSettingsMsg() {
        var toast = T.find(win.contentItem, "settingMsg")
        tryCompare(toast, "opened", true)
        toast.close()
        tryCompare(toast, "visible", false)
    }

    // Entries L00000, L00001, ... and notes N0, N1, ... in the store, for
    // a vault that openVault() then stores.
    function addRows(entries, notes) {
        var pad = "00000"
        for (var i = 0; i < entries; ++i) {
            var item = DB.addPwdItem()
            var n = String(i)
            item.label = "L" + pad.substring(n.length) + n
            item.account = "a" + n
            item.password = "p" + n
        }
        for (i = 0; i < notes; ++i) {
            var note = DB.addNoteItem()
            note.note = "N" + i + "\nline"
            note.title = "N" + i
            note.summary = "line"
        }
    }

    // Opens box "全部" of the passwords (tab 0) or the notes tab (tab 1)
    // with a click; returns its list.
    function openAllBox(tab) {
        var page = tab === 0 ? win.homePage : win.notesPage
        T.tap(idBase, findChild(win.navBar, tab === 0 ? "navBtnHome" : "navBtnNote"))
        T.tap(idBase, T.find(page, "boxButton_-1"))
        var list = T.find(page, tab === 0 ? "pwdListView" : "noteList")
        tryVerify(function () { return T.isShown(list) && list.count > 0 })
        waitForRendering(win.contentItem)
        return list
    }

    // The row of list showing entry (or note) `id`.
    function rowOf(list, name) {
        return T.search(list, function (o) { return o.objectName === name && T.isShown(o) })
    }

    // The item that holds the focus lies wholly inside list's view.
    function inView(list) {
        var item = win.activeFocusItem
        var p = item.mapToItem(list, 0, 0)
        return p.y >= 0 && p.y + item.height <= list.height
    }

    function focusedLabel() {
        for (var p = win.activeFocusItem; p; p = p.parent) {
            if (p.pwdItem !== undefined)
                return p.pwdItem.label
        }
        return "(none)"
    }

    // The contrast of the focus frame's ring in the window as drawn against
    // what the same pixels show without it (the middle of its left side).
    function ringContrast() {
        var frame = frameOf(win.activeFocusItem)
        verify(frame && frame.visible, "no focus frame shows")
        var ring = T.find(frame, "focusRing")
        var root = win.contentItem
        while (root.parent)
            root = root.parent
        var p = ring.mapToItem(root, 0, ring.height / 2)
        var x = Math.ceil(p.x), y = Math.round(p.y)
        var framed = grabImage(root).pixel(x, y)
        ring.opacity = 0
        var bare = grabImage(root).pixel(x, y)
        ring.opacity = 1
        return Pixels.contrast(framed, bare)
    }

    // A screenshot of the window with a focus frame that stands out: at
    // least 3:1 against what lies around it.
    function shootFramed(name) {
        T.shoot(idBase, win, testArtifactDir, name)
        var ratio = ringContrast()
        verify(ratio >= 3, name + ": the focus frame's contrast is " + ratio.toFixed(2))
    }
}
