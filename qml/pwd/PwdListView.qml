import QtQuick 2.12
import QtQuick.Controls 2.12
import Lib.Util 1.0
import Widgets.Theme 1.0
import "qrc:/widgets"
import "qrc:/js/db.js" as DB
import "qrc:/js/keypress.js" as KeyPress

// The entries of one box. The model is a snapshot: it is read again whenever
// the list becomes visible and emptied when it is hidden, which destroys the
// rows and so stops every row's one-time-code timer; read again while shown
// (after a menu, an edit), the list keeps its place and the focus. The
// current item is the held row; the keys move the focus through the rows
// (keypress.js).
ListView {
    id: idRoot

    property int boxId: 0
    property var pwdItemList: []

    signal itemOpened(int itemId)
    // A write was refused (the store put the vault back).
    signal writeRefused()
    signal itemDelayed(int itemId)
    signal itemPinRequested(var itemObj)

    function updateModel() {
        if (!visible || typeof DB.root.data !== "object") {
            pwdItemList = []
            currentIndex = -1
            return
        }
        KeyPress.reloadKeepingPlace(idRoot, function () {
            // through the empty list, so every row is made anew (hidden)
            var list = DB.getPwdItemList(boxId)
            idRoot.pwdItemList = []
            idRoot.pwdItemList = list
            idRoot.currentIndex = -1
        })
    }

    function __showHint() {
        var prompt = DB.root.app.prompt
        if (pwdItemList.length > 0 && prompt.pwdItemEdit) {
            prompt.pwdItemEdit = false
            if (!DB.saveOnly())
                writeRefused()
            idPromptMenu.x = Util.unitHeight * 2
            idPromptMenu.y = Util.unitHeight * 7
            idPromptMenu.open()
        }
    }

    onBoxIdChanged: updateModel()
    onVisibleChanged: {
        updateModel()
        if (visible)
            __showHint()
    }
    Component.onCompleted: {
        if (visible) {
            updateModel()
            __showHint()
        }
    }

    clip: true
    spacing: Util.unitHeight
    topMargin: Util.unitHeight
    bottomMargin: Util.unitHeight * 7
    leftMargin: Util.unitHeight
    rightMargin: Util.unitHeight
    currentIndex: -1
    highlightFollowsCurrentItem: false
    // The current item is the held one: keys never make one (keypress.js
    // moves the focus instead).
    keyNavigationEnabled: false
    model: pwdItemList

    delegate: PwdListItem {
        width: idRoot.width - Util.unitHeight * 2
        height: Util.unitHeight * 8
        pwdListView: idRoot
        pwdListModel: idRoot.pwdItemList
        pwdItem: modelData
        onItemOpenClicked: idRoot.itemOpened(itemId)
        onItemDelayClicked: idRoot.itemDelayed(itemId)
        onPinRequested: idRoot.itemPinRequested(itemObj)
    }

    PromptMenu {
        id: idPromptMenu
        arrowPosition: 0.3
    }
}
