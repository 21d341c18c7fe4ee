import QtQuick 2.12
import QtQuick.Window 2.12
import QtQuick.Controls 2.12
import "qrc:/widgets"

// The window of a start that may not open the vault (no data directory it
// may use, or one it cannot lock): why, on the dialog frame the damaged-file
// dialog stands on, and one button that ends the program. The vault is not
// touched; the program says the same on standard error.
ApplicationWindow {
    id: idRefusedStartWindow
    visible: true
    width: 400
    height: 650
    title: qsTr("岚匣密管")

    // What the start found, as it says it on standard error.
    property string reason: ""

    QuestionDialog {
        id: idRefusedDialog
        objectName: "refusedStartDialog"
        title: qsTr("无法使用数据目录")
        msg: qsTr("存放密码库的数据目录无法使用，密码库没有打开，程序将退出：") + "\n"
             + idRefusedStartWindow.reason
        msgHorizontalAlignment: Text.AlignLeft
        hasRejectedButton: false
        acceptButtonText: qsTr("退出")
        onOpened: {
            // The reason, then what the window shows, whole, on one line.
            var shown = {
                "title": idRefusedDialog.title,
                "message": idRefusedDialog.msg,
                "button": idRefusedDialog.acceptButtonText
            }
            console.log("Start refused, said in a window: " + idRefusedStartWindow.reason
                        + " | shown: " + JSON.stringify(shown))
        }
        onClosed: Qt.quit()
    }

    Component.onCompleted: idRefusedDialog.open()
}
