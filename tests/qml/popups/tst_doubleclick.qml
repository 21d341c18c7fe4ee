import QtQuick 2.12
import QtQuick.Controls 2.12
import QtTest 1.12
import "qrc:/widgets"
import "../common"

// A double click where a modal popup stands (the second press of two quick
// clicks on a button whose first click opened a toast or a busy indicator)
// reaches nothing beneath it: the button, on a page that is itself a popup
// as every page is, takes its next click as a click. On the page that
// stands on top, a double click is one.
Item {
    id: idRoot
    width: 400
    height: 650

    // A page, as the drawers and sheets are: a modal popup.
    Popup {
        id: idPage
        modal: true
        closePolicy: Popup.NoAutoClose
        width: 400
        height: 650
        padding: 0

        PageButton {
            id: idButton
            y: 400
            width: 400
            text: "登录"
            property int clicks: 0
            property int doubleClicks: 0
            onClicked: clicks++
            onDoubleClicked: doubleClicks++
        }

        MouseArea {
            id: idRing
            width: 100
            height: 100
            property int doubleClicks: 0
            onDoubleClicked: doubleClicks++
        }
    }

    PopupMsg {
        id: idToast
    }

    MyBusyIndicator {
        id: idBusy
    }

    KeyloftTestCase {
        id: idCase
        name: "DoubleClick"
        when: windowShown

        function initTestCase() {
            idPage.open()
            tryCompare(idPage, "opened", true)
        }

        function init() {
            idButton.clicks = 0
            idButton.doubleClicks = 0
            idRing.doubleClicks = 0
        }

        function test_underModalPopup_data() {
            return [
                { tag: "toast", open: function () { idToast.show("请输入验证码", false) },
                  close: function () { idToast.close() }, popup: idToast },
                { tag: "busy indicator", open: function () { idBusy.running = true },
                  close: function () { idBusy.running = false }, popup: idBusy }
            ]
        }
        function test_underModalPopup(data) {
            idButton.clicked.connect(data.open)
            mouseClick(idButton)
            idButton.clicked.disconnect(data.open)
            compare(idButton.clicks, 1)
            tryCompare(data.popup, "opened", true)
            // The second and third quick clicks land where the popup stands.
            mouseDoubleClickSequence(idButton)
            mouseDoubleClickSequence(idRing)
            compare(idButton.doubleClicks, 0)
            compare(idRing.doubleClicks, 0)
            compare(idButton.clicks, 1)
            data.close()
            tryCompare(data.popup, "visible", false)

            mouseClick(idButton)
            compare(idButton.clicks, 2)
        }

        function test_onTheTopPage() {
            mouseDoubleClickSequence(idRing)
            compare(idRing.doubleClicks, 1)
            // A quick double click on a button is one click, as Qt has it.
            mouseDoubleClickSequence(idButton)
            compare(idButton.doubleClicks, 1)
            compare(idButton.clicks, 1)
        }
    }
}
