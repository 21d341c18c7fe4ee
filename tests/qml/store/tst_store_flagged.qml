import QtQuick 2.12
import QtTest 1.12
import QtQuick.LocalStorage 2.12
import Lib.Util 1.0
import Lib.Encryptor 1.0
import "qrc:/js/db.js" as DB
import "qrc:/js/dbcloud.js" as DBCloud
import "../common/pagetest.js" as T
import "StoreFixture.js" as Fx
import "../common"

// Database files whose header SQLite's check flags while their rows read
// (made by hand from sound files, as a new start finds them): the vault and
// the cloud state open by the row they read, and the first write rebuilds
// the file whole, a copy of it kept beside it. A flagged file whose row does
// not open stays refused and untouched.
KeyloftTestCase {
    id: idCase
    name: "StoreFlagged"

    readonly property string key: Qt.md5("123456")
    readonly property string vaultFile: Util.databaseFile("ZovuduzuRez")
    readonly property string cloudFile: Util.databaseFile("KeyloftCloud")
    readonly property string dir: vaultFile.substring(0, vaultFile.lastIndexOf("/"))

    function init() {
        // New files: a case may leave one that is refused.
        var names = ["ZovuduzuRez", "KeyloftCloud"]
        for (var n = 0; n < names.length; ++n) {
            testFiles.closeDatabase(names[n])
            testFiles.remove(Util.databaseFile(names[n]))
        }
        Fx.LS = LocalStorage
        T.clearStore(LocalStorage, Encryptor, Qt.md5("flagged-test-device"))
        DBCloud.localStorage = LocalStorage
        DBCloud.libEncryptor = Encryptor
        DBCloud.clear()
        DBCloud.load()
    }

    function cleanup() {
        var kept = copies()
        for (var i = 0; i < kept.length; ++i)
            verify(testFiles.remove(dir + "/" + kept[i]))
    }

    function copies() {
        return testFiles.entries(dir).filter(function (n) { return n.indexOf(".flagged-") > 0 })
    }

    // The header blemishes of the issue, made as a new start finds them.
    function damage(file, kind, database) {
        testFiles.closeDatabase(database)
        if (kind === "page nobody uses") {
            verify(testFiles.setNumber(file, 28, testFiles.number(file, 28) + 1))
            verify(testFiles.appendZeros(file, 4096))
        } else {
            verify(testFiles.setNumber(file, 36, testFiles.number(file, 36) + 1))
        }
        compare(Util.prepareDatabase(database, "1.0", database, 1000000).state, "flagged")
        return testFiles.sha256(file)
    }

    function labels() {
        return DB.getPwdItemList(-1).map(function (i) { return i.label })
    }

    function test_flaggedVaultOpens_data() {
        return [{ tag: "page nobody uses" }, { tag: "free page missing" }]
    }
    function test_flaggedVaultOpens(data) {
        DB.loginPassword = key
        DB.addPwdItem().label = "kept"
        verify(DB.save())
        var flagged = damage(vaultFile, data.tag, "ZovuduzuRez")

        // Read, and nothing written by the reading.
        T.reload()
        verify(!DB.loadFailed)
        verify(!DB.isEmptyPassword())
        compare(testFiles.sha256(vaultFile), flagged)
        compare(copies(), [])

        // The login's write rebuilds the file first: a copy of the flagged
        // one beside it, the file itself whole.
        verify(DB.login(key))
        compare(labels(), ["kept"])
        var kept = copies()
        compare(kept.length, 1)
        compare(testFiles.sha256(dir + "/" + kept[0]), flagged)
        compare(Util.prepareDatabase("ZovuduzuRez", "1.0", "ZovuduzuRez", 1000000).state, "sound")

        // A save lands in the rebuilt file on disk.
        var rebuilt = testFiles.sha256(vaultFile)
        DB.addPwdItem().label = "after"
        verify(DB.save())
        verify(testFiles.sha256(vaultFile) !== rebuilt)
        compare(Util.prepareDatabase("ZovuduzuRez", "1.0", "ZovuduzuRez", 1000000).state, "sound")
        testFiles.closeDatabase("ZovuduzuRez")
        T.reload()
        verify(DB.login(key))
        compare(labels(), ["kept", "after"])
        compare(copies(), kept)
    }

    // A flagged file whose vault row does not open (one character of it
    // changed) is the damage the check found: refused, nothing written.
    function test_flaggedUnreadableRowRefused() {
        DB.loginPassword = key
        verify(DB.save())
        var content = String(Fx.rows("pwddata")[0].content)
        Fx.exec("UPDATE pwddata SET content = ?",
                [content.substring(0, 10) + (content.charAt(10) === "A" ? "B" : "A")
                 + content.substring(11)])
        var flagged = damage(vaultFile, "free page missing", "ZovuduzuRez")
        T.reload()
        verify(DB.loadFailed)
        compare(DB.loadFailure, "unreadable")
        verify(DB.loadError.indexOf("freelist") >= 0, DB.loadError)
        DB.loginPassword = key
        verify(!DB.save())
        compare(testFiles.sha256(vaultFile), flagged)
        compare(copies(), [])
    }

    // The cloud state's file the same way: the account read, the next save
    // rebuilds the file.
    function test_flaggedCloudStateOpens() {
        DBCloud.root.user.phoneNumber = "13800138000"
        DBCloud.root.user.creationTime = "2024-03-01 10:20:30"
        DBCloud.root.summary.deviceRegistered = true
        verify(DBCloud.save())
        var flagged = damage(cloudFile, "page nobody uses", "KeyloftCloud")
        DBCloud.load()
        verify(!DBCloud.loadFailed)
        compare(DBCloud.root.user.phoneNumber, "13800138000")
        compare(testFiles.sha256(cloudFile), flagged)

        DBCloud.root.summary.uploadTime = 1700000000000
        verify(DBCloud.save())
        var kept = copies()
        compare(kept.length, 1)
        compare(testFiles.sha256(dir + "/" + kept[0]), flagged)
        compare(Util.prepareDatabase("KeyloftCloud", "1.0", "KeyloftCloud", 1000000).state, "sound")
        testFiles.closeDatabase("KeyloftCloud")
        DBCloud.load()
        compare(DBCloud.root.summary.uploadTime, 1700000000000)
    }

    // Signing out of a flagged cloud state keeps no copy of it.
    function test_flaggedCloudStateCleared() {
        DBCloud.root.user.phoneNumber = "13800138000"
        verify(DBCloud.save())
        damage(cloudFile, "free page missing", "KeyloftCloud")
        DBCloud.load()
        verify(DBCloud.clear())
        compare(copies(), [])
        compare(Util.prepareDatabase("KeyloftCloud", "1.0", "KeyloftCloud", 1000000).state, "sound")
        DBCloud.load()
        compare(DBCloud.root.user.phoneNumber, "")
    }
}
