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

        function seedAccount(backups) {
            idFake.seed({ accounts: [{ phone_number: phone, creation_time: C.CREATION,
                                       devices: [{ device_code: Util.deviceCode, device_name: "This PC" }],
                                       backups: backups || [] }] })
        }

        function summary() { return page.managePageStack.userInfoPage }

        function openSignedIn() {
            T.openPopup(idCase, page)
            tryCompare(page.stack, "currentIndex", 2)
            C.idle(idCase, page)
        }

        function test_uploadTime() {
            seedAccount()
            idFake.next({ result: { upload_time: day + " 10:00:00" },
                          match: { script: "backup.php", method: "upload" } })
            openSignedIn()
            C.clickRowButton(idCase, summary().timeRows, 2)
            C.expectMsg(idCase, page, "备份完成", false)
            compare(C.forwardText(summary().timeRows, 1), day + " 10:00")
            DBCloud.load()
            compare(Pubfun.millisecToDateTimeSecStr(DBCloud.root.summary.uploadTime), day + " 10:00:00")
        }

        function test_recordListedAndRestored() {
            var backup = Pubfun.wrapLine(DB.backup(Qt.md5(C.CREATION)), "BEGIN BACKUP", "END BACKUP")
            DB.root.data.pwdItemList[0].label = "changed since"
            verify(DB.save())
            seedAccount([{ id: 1, upload_time: day + " 10:00:00", device_name: "x", content_data: backup,
                           attached_data: { pwdItemCount: 1, noteItemCount: 0 } }])
            openSignedIn()
            C.clickRow(idCase, summary().entryRows, 0)
            var records = summary().backupDataPage
            tryCompare(records, "opened", true)
            C.idle(idCase, records)
            tryVerify(function() { return records.recordPanel.backupListModel.length === 1 })
            var record = T.find(records.recordPanel, "backupRecord0")
            compare(C.forwardText(record, 0), day + " 10:00")

            C.clickRowButton(idCase, record, 3)
            var imp = records.importPage
            tryCompare(imp, "opened", true, 15000)
            T.typeInto(idCase, imp.answer1, C.QUESTIONS[1])
            T.typeInto(idCase, imp.answer2, C.QUESTIONS[3])
            mouseClick(T.find(imp, "restoreButton"))
            tryCompare(imp.confirmDialog, "opened", true)
            mouseClick(T.find(imp.confirmDialog, "acceptButton"))
            tryCompare(imp, "visible", false)
            C.expectMsg(idCase, records, "备份已恢复", false)
            compare(DB.root.data.pwdItemList[0].label, "entry")
            T.closePopup(idCase, records)
            compare(C.forwardText(summary().timeRows, 1), day + " 10:00")
        }
    }
}
