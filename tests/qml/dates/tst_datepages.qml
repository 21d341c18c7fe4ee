import QtQuick 2.12
import QtQuick.LocalStorage 2.12
import QtTest 1.12
import Lib.Util 1.0
import Lib.Encryptor 1.0
import Lib.HttpClient 1.0
import "qrc:/cloudbackup"
import "qrc:/js/db.js" as DB
import "qrc:/js/dbcloud.js" as DBCloud
import "qrc:/js/pubfun.js" as Pubfun
import "../common"
import "../common/pagetest.js" as T
import "../cloud/cloudtest.js" as C

// The service's times on the pages, in the run's time zone (one run per
// zone of TIMEZONES), on the day its clock moved forward: an upload
// answered with such a time and a record of it, listed and restored.
Item {
    id: idWindow
    width: 400
    height: 650

    Component {
        id: idPageComp
        CloudBackupPage {}
    }

    FakeCloud {
        id: idFake
        testCase: idCase
    }

    KeyloftTestCase {
        id: idCase
        name: "DatePages"
        when: windowShown

        readonly property var env: ({ localStorage: LocalStorage, encryptor: Encryptor, util: Util })
        readonly property string phone: "13800138000"
        // The day of 2024 on which the zone's clock moved forward (the
        // midnight before 10:00 did not exist but in Berlin).
        readonly property string day: ({
            "Asia/Beirut": "2024-03-31", "America/Santiago": "2024-09-08",
            "Atlantic/Azores": "2024-03-31", "Africa/Cairo": "2024-04-26",
            "America/Havana": "2024-03-10", "Europe/Berlin": "2024-03-31"
        })[testTimeZone] || "2024-03-31"
        property var page: null

        function init() {
            idFake.reset()
            C.openVault(env)
            DB.addPwdItem().label = "entry"
            verify(DB.save())
            C.signIn(phone)
            page = createTemporaryObject(idPageComp, idWindow)
        }

        function cleanup() {
            T.closePopup(idCase, page)
        }

        function test_uploadTime() {
            C.seedAccount(idFake, phone)
            idFake.next({ result: { upload_time: day + " 10:00:00" },
                          match: { script: "backup.php", method: "upload" } })
            C.openSignedIn(idCase, page)
            C.clickRowButton(idCase, C.summary(page).timeRows, 2)
            C.expectMsg(idCase, page, "备份完成", false)
            compare(C.forwardText(C.summary(page).timeRows, 1), day + " 10:00")
            DBCloud.load()
            compare(Pubfun.millisecToDateTimeSecStr(DBCloud.root.summary.uploadTime), day + " 10:00:00")
        }

        function test_recordListedAndRestored() {
            var backup = Pubfun.wrapLine(DB.backup(Qt.md5(C.CREATION)), "BEGIN BACKUP", "END BACKUP")
            DB.root.data.pwdItemList[0].label = "changed since"
            verify(DB.save())
            C.seedAccount(idFake, phone, {
                backups: [{ id: 1, upload_time: day + " 10:00:00", device_name: "x", content_data: backup,
                            attached_data: { pwdItemCount: 1, noteItemCount: 0 } }]
            })
            C.openSignedIn(idCase, page)
            var records = C.openRecords(idCase, page)
            tryVerify(function() { return records.recordPanel.backupListModel.length === 1 })
            var record = T.find(records.recordPanel, "backupRecord0")
            compare(C.forwardText(record, 0), day + " 10:00")

            C.restoreRecord(idCase, records, 0, [C.QUESTIONS[1], C.QUESTIONS[3]])
            C.expectMsg(idCase, records, "备份已恢复", false)
            compare(DB.root.data.pwdItemList[0].label, "entry")
            T.closePopup(idCase, records)
            compare(C.forwardText(C.summary(page).timeRows, 1), day + " 10:00")
        }
    }
}
