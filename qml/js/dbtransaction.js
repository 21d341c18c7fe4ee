.pragma library
.import Lib.Util 1.0 as LibUtil

// One transaction of a store's LocalStorage database that is all or nothing
// and waits for another program once. LocalStorage's own transaction
// commits what was done when its callback throws, drops the failure of its
// commit (another program reading the file holds the commit back, and the
// write would count as done with nothing written), and each statement waits
// up to Qt's 5 s for a lock. Here a statement waits as long as the check of
// the file does (Util.databaseBusyTimeoutMs), the commit is made in the
// callback, and whatever throws rolls everything back and reaches the
// caller.

function run(db, work) {
    db.transaction(function (tx) {
        tx.executeSql("PRAGMA busy_timeout = " + LibUtil.Util.databaseBusyTimeoutMs())
        try {
            work(tx)
            tx.executeSql("COMMIT")
        } catch (e) {
            try {
                tx.executeSql("ROLLBACK")
            } catch (e2) {
                // Nothing left to roll back.
            }
            throw e
        }
    })
}
