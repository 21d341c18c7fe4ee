import QtQuick 2.12
import QtQuick.Window 2.12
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
import "cloudtest.js" as C

// An answer is recorded only for the account and the sign-in that asked:
// the automatic upload of account X is held by the service while the user
// signs out and signs in to account Y (or to X again) through the pages.
Item {
    id: idWindow
    width: 400
    height: 650

    Component {
        id: idPageComp
        CloudBackupPage {}
    }

    Component {
        id: idLogicComp
        AutoCloudBackupLogic {}
    }

    FakeCloud {
        id: idFake
        testCase: idCase
    }

    KeyloftTestCase {
        id: idCase
        name: "AccountSwitch"
        when: windowShown

        readonly property var env: ({ localStorage: LocalStorage, encryptor: Encryptor, util: Util })
        readonly property string phoneX: "13800138000"
        readonly property string phoneY: "13900139000"
        readonly property string creationY: "2024-05-05 05:05:05"
        property var page: null
        property var logic: null

        function init() {
            idFake.reset()
            idFake.seed({ accounts: [
                { phone_number: phoneX, creation_time: C.CREATION,
                  devices: [{ device_code: Util.deviceCode, device_name: "This PC" }] },
                { phone_number: phoneY, creation_time: creationY,
                  devices: [{ device_code: "phone-y", device_name: "Phone" }] }
            ] })
            C.openVault(env)
            DB.addPwdItem().label = "unsent change"
            verify(DB.save())
            C.signIn(phoneX)
            CloudErr.userQueryError = CloudErr.PARAMETER
            page = createTemporaryObject(idPageComp, idWindow)
            logic = createTemporaryObject(idLogicComp, idWindow)
        }

        function cleanup() {
            logic.backupTimer.stop()
            idFake.release()
            T.closePopup(idCase, page)
        }

        function backupsOf(phone) {
            var account = idFake.state().accounts[phone]
            return account ? account.backups : []
        }

        // Through the account settings page, as a person does.
        function signOut() {
            C.openSignedIn(idCase, page)
            C.signOut(idCase, page, C.openAccountSettings(idCase, page))
        }

        // X's upload goes out and the service holds it.
        function holdUploadOfX() {
            idFake.next({ stall: true, match: { script: "backup.php", method: "upload" } })
            logic.startBackupTimer()
            logic.backupTimer.triggered()
            verify(logic.uploadRequest.running)
            var held = idFake.waitForRequests(1)
            compare(held.length, 1)
            compare(held[0].params.phone_number, phoneX)
            verify(held[0].stalled)
        }

        function releaseAndWait() {
            compare(idFake.release(), 1)
            tryVerify(function() { return !logic.uploadRequest.running }, 15000)
        }

        function expectNothingRecorded() {
            compare(DBCloud.root.summary.uploadTime, 0)
            compare(DBCloud.root.summary.uploadedModifiedDate, 0)
            var memory = JSON.stringify(DBCloud.root)
            DBCloud.load()
            compare(JSON.stringify(DBCloud.root), memory)
        }

        function test_signInToAnotherAccount() {
            holdUploadOfX()
            signOut()
            C.signInBySms(idCase, page, phoneY)
            compare(DBCloud.root.user.phoneNumber, phoneY)
            releaseAndWait()

            // X holds its backup; Y's state records nothing of it, and the
            // automatic upload goes on.
            compare(backupsOf(phoneX).length, 1)
            compare(backupsOf(phoneY).length, 0)
            expectNothingRecorded()
            verify(logic.backupTimer.running)
            C.openSignedIn(idCase, page)
            compare(C.forwardText(C.summary(page).timeRows, 1), "")
            T.closePopup(idCase, page)

            // The next check uploads the vault to Y, under Y's key.
            logic.backupTimer.triggered()
            verify(logic.uploadRequest.running)
            tryVerify(function() { return !logic.uploadRequest.running }, 15000)
            var ofY = backupsOf(phoneY)
            compare(ofY.length, 1)
            var text = Pubfun.unwrapLine(ofY[0].content_data, "BEGIN BACKUP", "END BACKUP")
            verify(DB.verifyBackupPassword(text, Qt.md5(creationY)) !== false)
            DBCloud.load()
            compare(DBCloud.root.summary.uploadTime, Pubfun.dateTimeStrToMillisec(ofY[0].upload_time))
            compare(DBCloud.root.summary.uploadedModifiedDate, DB.root.summary.modifiedDate)
        }

        // While X's upload is held, X's summary page reads X's account
        // anew (its dates come and are stored; the service meanwhile knows
        // a second device of X) and its devices: still the same sign-in, so
        // the answer is recorded and the automatic upload goes on.
        function test_accountReadAgainWhileUploadHeld() {
            holdUploadOfX()
            idFake.seed({ accounts: [
                { phone_number: phoneX, creation_time: C.CREATION, expiration_date: "2031-02-03",
                  devices: [{ device_code: Util.deviceCode, device_name: "This PC" },
                            { device_code: "phone-x", device_name: "Phone" }] }
            ] })
            C.openSignedIn(idCase, page)
            compare(C.forwardText(C.summary(page).accountRows, 1), "2031-02-03")
            compare(DBCloud.root.user.expirationDate, "2031-02-03")
            var devices = C.openDevices(idCase, page)
            tryVerify(function() { return devices.devicePanel.deviceListModel.length === 2 })
            T.closePopup(idCase, devices)
            T.closePopup(idCase, page)
            verify(logic.uploadRequest.running)
            releaseAndWait()

            var uploads = idFake.requestsOf("backup.php", "upload")
            compare(uploads.length, 1)
            var answered = Pubfun.dateTimeStrToMillisec(uploads[0].answer.result.upload_time)
            compare(backupsOf(phoneX).length, 1)
            compare(DBCloud.root.summary.uploadTime, answered)
            compare(DBCloud.root.summary.uploadedModifiedDate, DB.root.summary.modifiedDate)
            verify(logic.backupTimer.running)
            DBCloud.load()
            compare(DBCloud.root.summary.uploadTime, answered)
            compare(DBCloud.root.user.expirationDate, "2031-02-03")
        }

        // Signed out and in again to X while X's upload is held: that sign-in
        // starts with nothing uploaded, and the old answer does not change
        // it; the next check sends the vault again.
        function test_signInAgainToTheSameAccount() {
            holdUploadOfX()
            signOut()
            C.signInBySms(idCase, page, phoneX)
            releaseAndWait()
            compare(backupsOf(phoneX).length, 1)
            expectNothingRecorded()
            logic.backupTimer.triggered()
            tryVerify(function() { return !logic.uploadRequest.running }, 15000)
            compare(backupsOf(phoneX).length, 2)
            verify(DBCloud.root.summary.uploadTime > 0)
        }
    }
}
