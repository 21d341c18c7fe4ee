import QtQuick 2.12
import QtQuick.Layouts 1.12
import Lib.Util 1.0
import Widgets.Theme 1.0
import "qrc:/widgets"

// One labelled edit row of the security-question pages. Read-only (a
// question already set), the text stands whole in the edit's box, on as
// many lines as it needs, and the row grows with it.
TitledRow {
    id: idRow
    property alias label: idRow.title
    property alias edit: idEdit
    property alias text: idEdit.text
    property alias placeholderText: idEdit.placeholderText
    property alias readOnly: idEdit.readOnly
    // The page's confirm button, which Return presses (LineEdit.submitButton).
    property alias submitButton: idEdit.submitButton
    signal edited()

    readonly property real __padding: Math.ceil(0.6 * Util.unitHeight)
    // At least as high as the edit, and the row keeps its margins around it.
    readonly property real __boxHeight: Math.max(idEdit.implicitHeight,
                                                 idReadOnlyText.implicitHeight + __padding * 2)
    readonly property real __rowHeight: readOnly
                                        ? Math.max(Util.unitHeight * 5,
                                                   __boxHeight + Util.unitHeight * 5
                                                   - idEdit.implicitHeight)
                                        : Util.unitHeight * 5

    titleColor: Theme.textColor
    // With the gap, the edits start 7 units after the margin.
    minTitleWidth: Util.unitHeight * 5.5
    height: __rowHeight
    Layout.preferredHeight: __rowHeight

    LineEdit {
        id: idEdit
        Layout.fillWidth: true
        visible: !readOnly
        showBorder: true
        onTextChanged: idRow.edited()
    }

    Rectangle {
        objectName: "readOnlyBox"
        visible: idEdit.readOnly
        Layout.fillWidth: true
        Layout.preferredHeight: idRow.__boxHeight
        radius: Util.unitHeight / 2
        color: idEdit.color
        border.width: 1
        border.color: idEdit.borderColor

        ZVText {
            id: idReadOnlyText
            objectName: "readOnlyText"
            x: idRow.__padding
            y: (parent.height - implicitHeight) / 2
            width: parent.width - idRow.__padding * 2
            text: idEdit.text
            textFormat: Text.PlainText
            font.pointSize: idEdit.fontPointSize
            color: idEdit.textColor
            wrapMode: Text.Wrap
        }
    }
}
