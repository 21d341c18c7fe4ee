import QtQuick 2.12
import QtQuick.Window 2.12
import QtTest 1.12
import Lib.Util 1.0
import Widgets.Theme 1.0
import "qrc:/js/db.js" as DB
import "../common/pagetest.js" as T

// Where the input and the focus go, through the real window: the click
// that brings a locked window back reaches nothing beneath the lock; a list
// read again after a hold menu's answer or an edit keeps its place and the
// focus; no key acts on a control without the frame, and the focus never
// stays on a hidden one; the frames stand out in both palettes.
Item {
    id: idRoot
    width: 400
    height: 650

    KeyboardCase {
        id: idCase
        name: "FocusPlace"
        when: windowShown

        // The window loses the focus to the test's own window: the vault
        // goes to the background.
        function sendAway() {
            idRoot.Window.window.requestActivate()
            tryVerify(function () { return !win.active })
        }

        function comeBack() {
            win.requestActivate()
            tryVerify(function () { return win.active })
        }

        // --- The click that wakes the window -------------------------------

        function test_wakingClick_data() {
            return [
                { tag: "+ pressed before the activation", target: "plus", pressFirst: true,
                  away: 61000, locks: true },
                { tag: "box pressed before the activation", target: "box", pressFirst: true,
                  away: 61000, locks: true },
                { tag: "help row pressed before the activation", target: "help", pressFirst: true,
                  away: 61000, locks: true },
                { tag: "+ clicked after the activation", target: "plus", pressFirst: false,
                  away: 61000, locks: true },
                { tag: "+ pressed before the activation, not locked", target: "plus",
                  pressFirst: true, away: 30000, locks: false },
                // A wheel turn over the window in the background ends no
                // time away: the press that comes later still locks.
                { tag: "+ pressed after a wheel turn in the background", target: "plus",
                  pressFirst: true, wheelAt: 30000, away: 61000, locks: true }
            ]
        }
        function test_wakingClick(data) {
            openVault(1, false)
            var target, opened
            if (data.target === "plus") {
                target = T.findType(T.find(win.homePage, "homeTitleBar"), "PlusButton")
                var menu = T.find(win.homePage, "pwdPageMenu")
                opened = function () { return menu.visible }
            } else if (data.target === "box") {
                target = T.find(win.homePage, "boxButton_-1")
                var stack = T.find(win.homePage, "homePageStack")
                opened = function () { return stack.currentIndex !== 0 }
            } else {
                T.tap(idCase, findChild(win.navBar, "navBtnSetting"))
                target = T.find(T.find(win.contentItem, "infoPanel"), "row0")
                var help = T.find(win.contentItem, "helpMainPage")
                opened = function () { return help.visible }
            }
            tryVerify(function () { return T.reachable(target) })
            sendAway()
            if (data.wheelAt) {
                now += data.wheelAt
                mouseWheel(target, target.width / 2, target.height / 2, 0, -120)
                verify(!win.lockPopup.visible, "locked before its time")
                now += data.away - data.wheelAt
            } else {
                now += data.away
            }
            if (data.pressFirst) {
                mousePress(target)
                verify(!win.active, "the press came after the activation")
                comeBack()
                mouseRelease(target)
            } else {
                comeBack()
                mouseClick(target)
            }
            compare(win.lockPopup.visible, data.locks)
            compare(opened(), !data.locks, "what the click opens")
            if (!data.locks)
                return
            // Unlocked, nothing has opened meanwhile, and the vault takes
            // clicks again.
            T.typeText(idCase, "123456")
            tryCompare(win.lockPopup, "visible", false)
            verify(!opened(), "opened under the lock")
            if (data.target !== "help") {
                T.tap(idCase, target)
                tryVerify(opened)
            }
        }

        // --- A list keeps its place and the focus --------------------------

        // Boxes B00, B01, ... of the passwords tab.
        function addBoxes(count) {
            for (var i = 0; i < count; ++i) {
                var box = DB.addPwdBox()
                box.name = "B" + (i < 10 ? "0" : "") + i
                box.iconId = 1 + i % 36
            }
        }

        // The id of the record of the list row (or grid cell) holding the
        // focus, and the row's top in the list's view.
        function focusedRow(list) {
            for (var p = win.activeFocusItem; p && p.parent; p = p.parent) {
                if (p.parent === list.contentItem) {
                    var index = list.indexAt(p.x + p.width / 2, p.y + p.height / 2)
                    return { id: list.model[index].id, index: index,
                             y: Math.round(p.mapToItem(list, 0, 0).y) }
                }
            }
            return null
        }

        // Tab until the focus is on a stop of list, then the moving key
        // `key` `count` times.
        function focusInto(list, key, count) {
            for (var i = 0; i < 12 && !focusedRow(list); ++i)
                keyClick(Qt.Key_Tab)
            verify(focusedRow(list), "Tab did not reach the list")
            for (i = 0; i < count; ++i)
                keyClick(key)
        }

        // Tab to the stop named `name` in popup, then Return.
        function returnOn(popup, name) {
            for (var i = 0; i < 16 && !(focusedName() === name && inside(win.activeFocusItem, popup)); ++i)
                keyClick(Qt.Key_Tab)
            compare(focusedName(), name)
            T.waitReturnSettled(idCase)
            keyClick(Qt.Key_Return)
        }

        function test_holdMenuKeepsPlace_data() {
            return [
                { tag: "entry, Escape", kind: "entry", answer: "escape" },
                { tag: "entry, 取消", kind: "entry", answer: "cancel" },
                { tag: "entry, 删除", kind: "entry", answer: "delete" },
                { tag: "entry, 编辑 and 完成", kind: "entry", answer: "edit" },
                { tag: "entry, 编辑 and Escape", kind: "entry", answer: "editEscape" },
                { tag: "note, Escape", kind: "note", answer: "escape" },
                { tag: "note, 删除", kind: "note", answer: "delete" },
                { tag: "box, 取消", kind: "box", answer: "cancel" },
                { tag: "box, 编辑 and 完成", kind: "box", answer: "edit" },
                { tag: "box, 删除", kind: "box", answer: "delete" }
            ]
        }
        function test_holdMenuKeepsPlace(data) {
            addRows(40, 40)
            addBoxes(40)
            openVault(1, false)
            var page = data.kind === "note" ? win.notesPage : win.homePage
            var list, menu, editor
            if (data.kind === "box") {
                list = T.find(page, "pwdBoxView")
                menu = T.find(page, "boxMenu")
                editor = T.find(page, "editPwdBoxPage")
                focusInto(list, Qt.Key_Down, 8)
            } else {
                list = openAllBox(data.kind === "entry" ? 0 : 1)
                menu = T.find(page, data.kind === "entry" ? "itemMenu" : "noteItemMenu")
                editor = T.find(page, "listEditPwdItemPage")
                focusInto(list, Qt.Key_Down, 14)
            }
            var before = focusedRow(list)
            verify(before.y > 0 && list.contentY > 0, "the row is not deep in the list")

            // Held with Space for half a second, the item's menu.
            keyPress(Qt.Key_Space)
            tryCompare(menu, "opened", true)
            keyRelease(Qt.Key_Space)
            var deleteRow = data.kind === "note" ? "menuRow0" : "menuRow1"
            if (data.answer === "escape") {
                keyClick(Qt.Key_Escape)
            } else if (data.answer === "cancel") {
                returnOn(menu, "menuCancel")
            } else if (data.answer === "delete") {
                returnOn(menu, deleteRow)
            } else {
                returnOn(menu, "menuRow0")
                tryCompare(editor, "opened", true)
                if (data.answer === "editEscape")
                    keyClick(Qt.Key_Escape)
                else if (data.kind === "box")
                    T.typeText(idCase, "x")
                else
                    returnOn(editor, "saveButton")
                if (data.kind === "box") {
                    T.waitReturnSettled(idCase)
                    keyClick(Qt.Key_Return)
                }
                tryCompare(editor, "visible", false)
            }
            tryCompare(menu, "visible", false)
            // The row (or its neighbour, after a deletion) where it was, with
            // the focus, framed.
            tryVerify(function () {
                var frame = frameOf(win.activeFocusItem)
                return frame && frame.visible
            }, 5000, "no frame on " + focusedName())
            var after = focusedRow(list)
            verify(after, "the focus is not in the list but on " + focusedName())
            if (data.answer === "delete") {
                compare(after.index, before.index)
                verify(after.id !== before.id)
            } else {
                compare(after.id, before.id)
            }
            compare(after.y, before.y)
            if (data.kind === "box" && data.answer === "edit")
                compare(DB.getPwdBox(before.id).name.slice(-1), "x")
            // The keys go on from there.
            keyClick(Qt.Key_Down)
            compare(focusedRow(list).index, after.index + (data.kind === "box" ? 3 : 1))
        }

        // By mouse, deep in a long list: the row held for its menu stays
        // where it was after its edit page closes, by Escape or saved; no
        // frame shows.
        function test_mouseEditKeepsPlace() {
            addRows(50000, 0)
            openVault(1, false)
            var list = openAllBox(0)
            for (var i = 0; i < 150; ++i)
                mouseWheel(list, list.width / 2, list.height / 2, 0, -120)
            tryVerify(function () { return !list.moving })
            waitForRendering(win.contentItem)
            var contentY = list.contentY
            verify(contentY > 1000, "the wheel scrolled to " + contentY)
            var row = T.search(list, function (o) {
                return o.objectName === "holdButton" && T.reachable(o)
                        && o.mapToItem(list, 0, 0).y > list.height / 3
            })
            var label = row.parent.parent.pwdItem.label
            var y = Math.round(row.mapToItem(list, 0, 0).y)
            var menu = T.find(win.homePage, "itemMenu")
            var editor = T.find(win.homePage, "listEditPwdItemPage")
            var closings = ["Escape", "saved"]
            for (var k = 0; k < closings.length; ++k) {
                T.hold(idCase, row, menu)
                T.tap(idCase, T.find(menu, "menuRow0"))
                tryCompare(editor, "opened", true)
                if (closings[k] === "saved")
                    T.tap(idCase, T.find(editor, "saveButton"))
                else
                    keyClick(Qt.Key_Escape)
                tryCompare(editor, "visible", false)
                waitForRendering(win.contentItem)
                compare(list.contentY, contentY, closings[k])
                row = T.search(list, function (o) {
                    return o.objectName === "holdButton" && T.isShown(o)
                            && o.parent.parent.pwdItem.label === label
                })
                verify(row, label + " is not in view after " + closings[k])
                compare(Math.round(row.mapToItem(list, 0, 0).y), y, closings[k])
                verify(!row.focusFrame.visible)
            }
        }

        // --- No key on a control without the frame -------------------------

        // The "+" menus opened again by Return: nothing in them has the
        // focus until Tab gives it, so a further Return presses nothing.
        function test_reopenedMenu_data() {
            return [{ tag: "passwords", tab: 0 }, { tag: "notes", tab: 1 }]
        }
        function test_reopenedMenu(data) {
            openVault(1, false)
            var page = data.tab === 0 ? win.homePage : win.notesPage
            T.tap(idCase, findChild(win.navBar, data.tab === 0 ? "navBtnHome" : "navBtnNote"))
            var bar = data.tab === 0 ? "homeTitleBar" : "notesTitleBar"
            for (var i = 0; i < 8 && focusedName() !== bar; ++i)
                keyClick(Qt.Key_Tab)
            compare(focusedName(), bar)
            var menu = T.find(page, data.tab === 0 ? "pwdPageMenu" : "notePageMenu")
            keyClick(Qt.Key_Space)
            tryCompare(menu, "opened", true)
            walk(Qt.Key_Tab, 2, menu)
            compare(focusedName(), "pageMenuItem_1")
            keyClick(Qt.Key_Escape)
            tryCompare(menu, "visible", false)
            compare(focusedName(), bar)
            T.waitReturnSettled(idCase)
            keyClick(Qt.Key_Return)
            tryCompare(menu, "opened", true)
            T.waitReturnSettled(idCase)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Space)
            verify(menu.opened, "a key pressed an item without a frame")
            verify(!T.find(page, data.tab === 0 ? "homeEditPwdItemPage" : "editNoteItemPage").visible)
            compare(walk(Qt.Key_Tab, 1, menu), ["pageMenuItem_0"])
            keyClick(Qt.Key_Escape)
            tryCompare(menu, "visible", false)
        }

        // The share menu likewise: opened again, it presses no target until
        // Tab frames one.
        function test_reopenedShareMenu() {
            openVault(1, false)
            T.tap(idCase, findChild(win.navBar, "navBtnSetting"))
            for (var i = 0; i < 16 && focusedName() !== "infoPanel/row1"; ++i)
                keyClick(Qt.Key_Tab)
            compare(focusedName(), "infoPanel/row1")
            keyClick(Qt.Key_Space)
            var about = settingsPage("aboutPage")
            for (i = 0; i < 6 && focusedName() !== "aboutPanel/row2"; ++i)
                keyClick(Qt.Key_Tab)
            compare(focusedName(), "aboutPanel/row2")
            var menu = about.shareMenu
            var triggered = []
            menu.menuTriggered.connect(function (idx, item) { triggered.push(item.id) })
            keyClick(Qt.Key_Space)
            tryCompare(menu, "opened", true)
            walk(Qt.Key_Tab, 3, menu)
            keyClick(Qt.Key_Escape)
            tryCompare(menu, "visible", false)
            compare(focusedName(), "aboutPanel/row2")
            T.waitReturnSettled(idCase)
            keyClick(Qt.Key_Return)
            tryCompare(menu, "opened", true)
            T.waitReturnSettled(idCase)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Space)
            verify(menu.opened, "a key pressed a target without a frame")
            compare(triggered, ["cancel"])
            keyClick(Qt.Key_Tab)
            compare(focusedName(), "shareButton")
            verify(focused().parent.parent.objectName === "shareItem0", "Tab skipped the first target")
            keyClick(Qt.Key_Escape)
            tryCompare(menu, "visible", false)
        }

        // Back to the boxes by keys: the box's cell has the focus, framed.
        function test_backToBoxes() {
            addRows(3, 0)
            addBoxes(2)
            openVault(1, false)
            var grid = T.find(win.homePage, "pwdBoxView")
            focusInto(grid, Qt.Key_Right, 2)
            compare(focusedName(), "boxButton_2")
            T.waitReturnSettled(idCase)
            keyClick(Qt.Key_Return)
            tryCompare(T.find(win.homePage, "homePageStack"), "currentIndex", 1)
            for (var i = 0; i < 12 && focusedName() !== "gotoBoxStop"; ++i)
                keyClick(Qt.Key_Tab)
            compare(focusedName(), "gotoBoxStop")
            T.waitReturnSettled(idCase)
            keyClick(Qt.Key_Return)
            tryCompare(T.find(win.homePage, "homePageStack"), "currentIndex", 0)
            compare(focusedName(), "boxButton_2")
            verify(frameOf(win.activeFocusItem).visible)
        }

        // A secret typed for 2FA hides "启用2FA": the focus comes back to
        // the next field, which takes the keys.
        function test_focusPassesOnFromHiddenButton() {
            openVault(1, false)
            var editor = openEntryEditor()
            T.typeInto(idCase, T.find(editor, "accountEdit"), "bob")
            keyClick(Qt.Key_Tab)
            compare(focusedName(), "enable2faButton")
            keyClick(Qt.Key_Space)
            var menu = T.find(editor, "otpMenu")
            tryCompare(menu, "opened", true)
            returnOn(menu, "menuRow1")
            var dialog = T.find(editor, "secretDialog")
            tryCompare(dialog, "opened", true)
            T.typeText(idCase, "jbswy3dpehpk3pxp")
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "visible", false)
            compare(editor.viewIndex, 1)
            verify(T.isShown(win.activeFocusItem), focusedName() + " is hidden")
            compare(focusedName(), "noteEdit")
            T.typeText(idCase, "n")
            compare(editor.noteText, "n")
        }

        // A note saved from the keyboard: its card (now at the head of the
        // list) has the focus, framed, and Return opens it again.
        function test_savedNoteCardFramed() {
            addRows(0, 3)
            openVault(1, false)
            var list = openAllBox(1)
            focusInto(list, Qt.Key_Down, 1)
            var id = focusedRow(list).id
            var editor = T.find(win.notesPage, "editNoteItemPage")
            T.waitReturnSettled(idCase)
            keyClick(Qt.Key_Return)
            tryCompare(editor, "opened", true)
            T.tap(idCase, T.find(editor, "noteTextArea"))
            T.typeText(idCase, "!")
            T.tap(idCase, T.find(editor, "noteDoneButton"))
            tryCompare(editor, "visible", false)
            tryVerify(function () { return frameOf(win.activeFocusItem).visible })
            compare(focusedRow(list).id, id)
            compare(focusedRow(list).index, 0)
            T.waitReturnSettled(idCase)
            keyClick(Qt.Key_Return)
            tryCompare(editor, "opened", true)
            compare(editor.noteItemId, id)
            // The first Tab there reaches a control that shows.
            keyClick(Qt.Key_Tab)
            verify(T.isShown(win.activeFocusItem), focusedName() + " is hidden")
            verify(frameOf(win.activeFocusItem).visible)
        }

        // After the lock, the focus is back on the control it was on,
        // framed.
        function test_focusAfterUnlock() {
            openVault(1, false)
            T.tap(idCase, findChild(win.navBar, "navBtnSetting"))
            for (var i = 0; i < 16 && focusedName() !== "backupPanel/row1"; ++i)
                keyClick(Qt.Key_Tab)
            compare(focusedName(), "backupPanel/row1")
            sendAway()
            now += 61000
            comeBack()
            tryCompare(win.lockPopup, "opened", true)
            T.typeText(idCase, "123456")
            tryCompare(win.lockPopup, "visible", false)
            compare(focusedName(), "backupPanel/row1")
            verify(frameOf(win.activeFocusItem).visible)
        }

        // --- Smaller keys ---------------------------------------------------

        // Return on a framed reveal button shows the password, and again
        // hides it; Return on an icon cell chooses it and keeps the frame.
        function test_revealAndIconByReturn() {
            addRows(2, 0)
            openVault(1, false)
            var list = openAllBox(0)
            focusInto(list, Qt.Key_Down, 0)
            keyClick(Qt.Key_Tab)
            compare(focusedName(), "revealButton")
            var row = focused().parent.parent.parent
            T.waitReturnSettled(idCase)
            keyClick(Qt.Key_Return)
            compare(row.pwdText, "p0")
            T.waitReturnSettled(idCase)
            keyClick(Qt.Key_Return)
            compare(row.pwdText, "******")

            var editor = openEntryEditor()
            for (var i = 0; i < 12 && focusedName() !== "chooseIconButton"; ++i)
                keyClick(Qt.Key_Tab)
            compare(focusedName(), "chooseIconButton")
            keyClick(Qt.Key_Space)
            var icons = T.findType(editor, "IconChoosePage")
            tryCompare(icons, "opened", true)
            for (i = 0; i < 12 && focusedName() !== "iconButton"; ++i)
                keyClick(Qt.Key_Tab)
            compare(focusedName(), "iconButton")
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Right)
            var grid = T.find(icons, "iconGrid")
            T.waitReturnSettled(idCase)
            keyClick(Qt.Key_Return)
            compare(grid.currentIndex, 2)
            compare(focusedName(), "iconButton")
            verify(frameOf(win.activeFocusItem).visible, "the frame went with Return")
            keyClick(Qt.Key_Right)
            compare(grid.indexAt(focused().parent.x + 1, focused().parent.y + 1), 3)
        }

        // The new-box sheet takes the name typed while it comes in, as the
        // 2FA key dialog does.
        function test_typingIntoNewBoxSheet() {
            openVault(1, false)
            for (var i = 0; i < 8 && focusedName() !== "homeTitleBar"; ++i)
                keyClick(Qt.Key_Tab)
            compare(focusedName(), "homeTitleBar")
            keyClick(Qt.Key_Space)
            var menu = T.find(win.homePage, "pwdPageMenu")
            tryCompare(menu, "opened", true)
            keyClick(Qt.Key_Tab)
            var sheet = T.find(win.homePage, "editPwdBoxPage")
            var name = T.find(sheet, "nameEdit")
            // Return and the name go in with no turn of the event loop in
            // between (keyClick runs it after every key), so the sheet
            // cannot come in meanwhile, however slow the machine.
            verify(testKeys.type(win, [Qt.Key_Return]))
            verify(sheet.visible && !sheet.opened, "the sheet is not coming in")
            verify(testKeys.type(win, ["Work"]))
            verify(!sheet.opened, "the sheet came in before the name was typed")
            compare(name.text, "Work")
            tryCompare(sheet, "opened", true)
            compare(name.text, "Work")
            keyClick(Qt.Key_Return)
            tryCompare(sheet, "visible", false)
            verify(DB.root.data.pwdBoxList.some(function (b) { return b.name === "Work" }))
        }

        // The banner carousel moves on only while it is in view.
        function test_carouselOnlyInView() {
            openVault(1, false)
            var timer = T.find(T.find(win.homePage, "adSwipeWidget"), "carouselTimer")
            verify(timer.running)
            T.tap(idCase, findChild(win.navBar, "navBtnNote"))
            verify(!timer.running, "running on the notes tab")
            T.tap(idCase, findChild(win.navBar, "navBtnHome"))
            verify(timer.running)
            T.tap(idCase, T.find(win.homePage, "boxButton_-1"))
            verify(!timer.running, "running under a box's list")
            T.tap(idCase, findChild(win.navBar, "navBtnHome"))
            verify(timer.running)
            sendAway()
            verify(!timer.running, "running in the background")
            now += 61000
            comeBack()
            tryCompare(win.lockPopup, "opened", true)
            verify(!timer.running, "running under the lock")
            T.typeText(idCase, "123456")
            tryCompare(win.lockPopup, "visible", false)
            verify(timer.running)
        }

        // --- Frames that stand out -------------------------------------------

        function test_frameContrast_data() {
            return [{ tag: "light", dark: false }, { tag: "dark", dark: true }]
        }
        function test_frameContrast(data) {
            addRows(0, 1)
            openVault(1, false)
            Theme.enableDarkMode(data.dark)
            T.tap(idCase, findChild(win.navBar, "navBtnSetting"))
            for (var i = 0; i < 16 && focusedName() !== "switch"; ++i)
                keyClick(Qt.Key_Tab)
            compare(focusedName(), "switch")
            shootFramed("focus-dark-mode-switch-" + data.tag)

            openAllBox(1)
            var editor = T.find(win.notesPage, "editNoteItemPage")
            T.tap(idCase, T.search(win.notesPage, function (o) {
                return o.objectName === "noteCard_1" && T.isShown(o)
            }))
            tryCompare(editor, "opened", true)
            for (i = 0; i < 4 && focusedName() !== "noteAttrBar"; ++i)
                keyClick(Qt.Key_Tab)
            compare(focusedName(), "noteAttrBar")
            shootFramed("focus-note-attributes-" + data.tag)
            keyClick(Qt.Key_Space)
            var attrs = T.find(editor, "editNoteItemAttrPage")
            tryCompare(attrs, "opened", true)
            for (i = 0; i < 12 && focusedName() !== "noteChooseBox"; ++i)
                keyClick(Qt.Key_Tab)
            compare(focusedName(), "noteChooseBox")
            shootFramed("focus-note-choose-box-" + data.tag)
            keyClick(Qt.Key_Escape)
            tryCompare(attrs, "visible", false)
            keyClick(Qt.Key_Escape)
            tryCompare(editor, "visible", false)
        }
    }
}
