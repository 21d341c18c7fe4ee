import QtQuick 2.12
import Lib.Util 1.0
import Widgets.Theme 1.0
import "qrc:/widgets"
import "qrc:/cloudbackup"
import "qrc:/js/db.js" as DB
import "qrc:/js/dbcloud.js" as DBCloud
import "qrc:/js/cloudapi.js" as CloudApi
import "qrc:/js/pubfun.js" as Pubfun

// The account's backup records: listed at every opening; a record is
// downloaded, checked against the account's key and restored through the
// restore page.
DrawerPage {
    id: idPage

    readonly property alias recordPanel: idRecordPanel
    readonly property alias importPage: idImportPage

    title: qsTr("备份记录")
    returnText: qsTr("云备份")
    homeIndicator: true

    function requestList() {
        idRecordPanel.backupListModel = []
        idRequest.send(CloudApi.backupListUrl(DBCloud.root.user.phoneNumber, Util.deviceCode), "GET", {
            resultType: "array",
            success: function(result) {
                var list = []
                for (var i = 0; i < result.length; ++i) {
                    var rec = result[i]
                    if (rec === null || typeof rec !== "object")
                        throw new Error("record " + i + " is not an object")
                    var copy = {}
                    for (var k in rec)
                        copy[k] = rec[k]
                    copy.attached_data = idPage.__itemCounts(copy.attached_data, i)
                    list.push(copy)
                }
                idRecordPanel.backupListModel = list
            }
        })
    }

    // The item counts a record's attached_data holds ({pwdItemCount,
    // noteItemCount}, URI-encoded JSON), or null: they only feed the
    // record's "数据" row, so a record whose counts cannot be read shows
    // without them and restores like any other.
    function __itemCounts(attached, index) {
        if (attached === undefined || attached === null || attached === "")
            return null
        var counts = null
        try {
            counts = JSON.parse(decodeURIComponent(attached))
        } catch (e) {
            counts = null
        }
        var isCount = function(n) { return typeof n === "number" && n >= 0 && Math.floor(n) === n }
        if (typeof attached !== "string" || counts === null || typeof counts !== "object"
                || !isCount(counts.pwdItemCount) || !isCount(counts.noteItemCount)) {
            console.log("BackupDataPage: record " + index + ": attached_data unreadable, shown without "
                        + "its counts: " + Pubfun.loggedText(typeof attached === "string"
                                                             ? attached : JSON.stringify(attached)))
            return null
        }
        return { pwdItemCount: counts.pwdItemCount, noteItemCount: counts.noteItemCount }
    }

    function download(record) {
        idRequest.send(CloudApi.backupDownloadUrl(DBCloud.root.user.phoneNumber, Util.deviceCode,
                                                  record.id), "GET", {
            members: { content_data: "string", upload_time: "string" },
            success: function(result) {
                // The record's time is what the restored vault counts as
                // uploaded at: a record without one is no valid record.
                if (!Pubfun.dateTimeStrToMillisec(result.upload_time)) {
                    idPage.showMsg(qsTr("无效的备份记录"), false)
                    return
                }
                var text = decodeURIComponent(result.content_data)
                var backupTxt = Pubfun.unwrapLine(text, "BEGIN BACKUP", "END BACKUP")
                if (backupTxt === "") {
                    idPage.showMsg(qsTr("无效的备份记录"), false)
                    return
                }
                var backupRoot = DB.verifyBackupPassword(backupTxt, DBCloud.backupKey())
                if (!backupRoot) {
                    idPage.showMsg(DB.backupDamaged ? qsTr("无效的备份记录") : qsTr("备份数据解密失败"),
                                   false)
                    return
                }
                idImportPage.backupDBRoot = backupRoot
                idImportPage.backupTxt = backupTxt
                idImportPage.backupUploadTime = result.upload_time
                idImportPage.open()
            }
        })
    }

    onAboutToShow: requestList()

    Flickable {
        anchors.fill: parent
        contentHeight: idColumn.height
        clip: true

        Column {
            id: idColumn
            width: parent.width
            spacing: 2 * Util.unitHeight
            bottomPadding: 2 * Util.unitHeight

            CloudTitle {
                source: "qrc:/img/cloudbackup/download_title.png"
                text: qsTr("点击“下载”按钮，下载云端备份并恢复到应用中。")
            }

            BackupRecordPanel {
                id: idRecordPanel
                objectName: "backupRecordPanel"
                width: parent.width
                onItemClicked: idPage.download(itemObj)
            }
        }
    }

    CloudRequest {
        id: idRequest
        logName: "BackupDataPage"
        msgTarget: idPage
    }

    ImportCloudBackupPage {
        id: idImportPage
        objectName: "importCloudBackupPage"
        onAccepted: idPage.showMsg(qsTr("备份已恢复"), false)
    }
}
