import QtQuick 2.12
import QtQuick.LocalStorage 2.12
import QtTest 1.12
import Lib.Util 1.0
import Lib.Encryptor 1.0
import "qrc:/js/db.js" as DB
import "../faults.js" as Faults
import "../../../qml/common"

// The keypad vault of faults_qml/setup, its header flagged by SQLite's check
// (one free page counted too many), on a full tmpfs: it opens by its row,
// but no copy of it can be kept, so it is not rebuilt and nothing is written
// to it; the user's save is refused and the vault in memory is the one on
// disk. Once there is room, the save rebuilds the file and goes through.
KeyloftTestCase {
    name: "Flagged"

    function key() {
        return Qt.md5(Faults.KEYPAD_PIN)
    }

    function test_notRebuiltOnFullDisk() {
        verify(Faults.open(LocalStorage, Encryptor, Util))
        verify(DB.login(key()))
        compare(DB.root.data.pwdItemList.length, 2)
        var before = Faults.canonical(DB.root)
        var row = Faults.storedRow()

        DB.addPwdItem().label = "not kept"
        var result
        try {
            result = DB.save()
        } catch (e) {
            fail("threw: " + e)
        }
        compare(result, false)
        compare(Faults.canonical(DB.root), before)
        compare(Faults.storedRow().content, row.content)
        compare(Util.prepareDatabase("ZovuduzuRez", "1.0", "ZovuduzuRez", 1000000).state, "flagged")
    }

    function test_rebuiltOnceFreed() {
        verify(Faults.open(LocalStorage, Encryptor, Util))
        verify(DB.login(key()))
        DB.addPwdItem().label = "kept"
        verify(DB.save())
        var expected = Faults.canonical(DB.root)
        compare(Util.prepareDatabase("ZovuduzuRez", "1.0", "ZovuduzuRez", 1000000).state, "sound")
        compare(Faults.vaultOnDisk(key()), expected)
    }
}
