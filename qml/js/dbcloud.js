.pragma library
.import Lib.Util 1.0 as LibUtil
.import "pubfun.js" as Pubfun
.import "dbtransaction.js" as DbTransaction

// The cloud-state document: who the cloud account is, whether this computer
// is one of its devices, what was last uploaded and a purchase not yet
// completed. One encrypted row of its own database, keyed by the row's date.
// Writes never throw: a database error is logged and reported as false.

var PAYMENTCHANNEL_NONE = -1
var PAYMENTCHANNEL_IAP = 0
var PAYMENTCHANNEL_WEIPAY = 1
var PAYMENTCHANNEL_ALIPAY = 2

// Set by the frame before load().
var localStorage = null
var libEncryptor = null

// Empty until the first load(): the frame loads the state once per run.
var root = {}

// Counts the times the account this state speaks for may have changed: the
// state loaded or cleared (a sign-out), this computer signed in. A service
// answer is recorded only under the identity its request went out with.
var __session = 0

// Set by load() when the state's file could not be read (another program
// holds it, the user may not read it, or it is damaged): nothing is
// written over it.
var loadFailed = false

// Set by load() when SQLite's integrity check flags the state's file but its
// row reads, decrypts and parses: the file is rebuilt (a copy of it kept
// beside it) before anything is written to it.
var __rebuildPending = false

var __constDbName = "KeyloftCloud"
var __constDbVersion = "1.0"
var __constDbSize = 1000000

function initEmptyData() {
    return {
        summary: {
            uploadTime: 0,
            // modifiedDate of the vault snapshot last uploaded (or restored
            // from the cloud); what "newer than the last upload" compares.
            uploadedModifiedDate: 0,
            deviceRegistered: false
        },
        user: {
            phoneNumber: "",
            creationTime: "",
            expirationDate: "",
            formattedPhoneNumber: ""
        },
        order: {
            outTradeNo: "",
            paymentChannel: PAYMENTCHANNEL_NONE
        }
    }
}

function openDB() {
    return localStorage.openDatabaseSync(__constDbName, __constDbVersion, __constDbName,
                                         __constDbSize)
}

// One transaction of the state's database (see dbtransaction.js).
function __transaction(work) {
    DbTransaction.run(openDB(), work)
}

function load() {
    root = initEmptyData()
    ++__session
    loadFailed = false
    __rebuildPending = false
    // The file judged before LocalStorage opens it; a sound one whose
    // settings file beside it was lost gets it back. One SQLite's check
    // flags opens only by a row that reads, decrypts and parses.
    var file = LibUtil.Util.prepareDatabase(__constDbName, __constDbVersion, __constDbName,
                                            __constDbSize)
    var flagged = file.state === "flagged"
    if (file.state !== "sound" && !flagged) {
        loadFailed = true
        console.log("Error, Load DB clouddata: " + file.state + ": " + file.error)
        return
    }
    var read = false
    try {
        __transaction(function(tx) {
            tx.executeSql("CREATE TABLE IF NOT EXISTS clouddata(content TEXT, date TEXT)")
            var rs = tx.executeSql("SELECT * FROM clouddata")
            if (rs.rows.length === 0)
                return
            var row = rs.rows.item(0)
            var json = libEncryptor.aesDecrypt(Qt.md5(String(row.date)), String(row.content))
            if (!json) {
                console.log("Error, Decrypt DB clouddata.")
                return
            }
            var doc
            try {
                doc = JSON.parse(json)
            } catch (e) {
                doc = null
            }
            if (doc === null || typeof doc !== "object" || Array.isArray(doc)
                    || typeof doc.summary !== "object" || typeof doc.user !== "object"
                    || typeof doc.order !== "object" || !doc.summary || !doc.user || !doc.order) {
                console.log("Error, Parse DB clouddata.")
                return
            }
            root = doc
            read = true
        })
    } catch (e) {
        console.log("Error, Load DB clouddata: " + e)
    }
    if (flagged) {
        if (!read) {
            root = initEmptyData()
            loadFailed = true
            console.log("Error, Load DB clouddata: unreadable: " + file.error)
            return
        }
        __rebuildPending = true
        console.log("DB clouddata: SQLite's check flags the file (" + file.error
                    + "), its row reads: rebuilt before the first write.")
    }
}

// Before the first write to a file SQLite's check flagged: the file is
// rebuilt from what SQLite reads in it (a copy of it kept beside it, unless
// keepCopy is false), or nothing is written.
function __rebuildFlagged(keepCopy) {
    // Util logs what was done, or why not.
    if (__rebuildPending && !LibUtil.Util.rebuildDatabase(__constDbName, keepCopy).done)
        return false
    __rebuildPending = false
    return true
}

function save() {
    if (loadFailed) {
        console.log("Error, Save DB clouddata refused: the file could not be read.")
        return false
    }
    if (!__rebuildFlagged(true))
        return false
    var json = JSON.stringify(root)
    var done = false
    try {
        __transaction(function(tx) {
            var rs = tx.executeSql("SELECT * FROM clouddata")
            var r
            if (rs.rows.length === 0) {
                var dateText = Pubfun.currentDateTimeStr()
                r = tx.executeSql("INSERT INTO clouddata VALUES(?, ?)",
                                  [libEncryptor.aesEncrypt(Qt.md5(dateText), json), dateText])
            } else {
                var rowDate = String(rs.rows.item(0).date)
                r = tx.executeSql("UPDATE clouddata SET content=?",
                                  [libEncryptor.aesEncrypt(Qt.md5(rowDate), json)])
            }
            done = r.rowsAffected > 0
        })
    } catch (e) {
        console.log("Error, Save DB clouddata: " + e)
        return false
    }
    return done
}

// Signs out: the state is dropped (of a flagged file no copy is kept).
function clear() {
    root = initEmptyData()
    ++__session
    if (!__rebuildFlagged(false))
        return false
    try {
        __transaction(function(tx) {
            var r = tx.executeSql("DROP TABLE clouddata")
            console.log("DROP TABLE clouddata rowsAffected: " + r.rowsAffected)
        })
    } catch (e) {
        console.log("Error DROP TABLE clouddata: " + e)
        return false
    }
    return true
}

// The account's number as pages show it: the service's form when known,
// else "+", the dialling code, a blank and the digits.
function shownPhoneNumber() {
    var user = root.user || {}
    if (user.formattedPhoneNumber)
        return Pubfun.shownText(user.formattedPhoneNumber)
    return user.phoneNumber ? Pubfun.formatedPhoneNumberStr(user.phoneNumber) : ""
}

// Signed in on this computer: an account's creation time is known and this
// computer is one of its devices.
function isSignedIn() {
    return !!(root.user && root.user.creationTime && root.summary
              && root.summary.deviceRegistered === true)
}

// Stores the account's dates of an answer checked with
// CloudApi.accountDateMembers, as they came; a missing expiration date is
// an empty one. The caller saves.
function setAccountDates(result) {
    root.user.creationTime = result.creation_time
    root.user.expirationDate = typeof result.expiration_date === "string" ? result.expiration_date : ""
}

// Signed in on this computer to the account of a device addition's answer
// (checked with CloudApi.accountDateMembers): nothing uploaded from here
// yet. The caller saves.
function signIn(result) {
    root.summary.uploadTime = 0
    root.summary.uploadedModifiedDate = 0
    root.summary.deviceRegistered = true
    setAccountDates(result)
    ++__session
}

// Who a request speaks for: the account, this computer and the session
// (see __session); taken when a request goes out.
function identity() {
    var user = root.user || {}
    return {
        session: __session,
        phoneNumber: String(user.phoneNumber || ""),
        creationTime: String(user.creationTime || ""),
        deviceCode: String(LibUtil.Util.deviceCode)
    }
}

// The state still speaks for the identity a request went out with: an
// answer to it may be recorded. A sign-out and a sign-in in between (to
// the same account too) make it another.
function isIdentity(id) {
    var now = identity()
    return !!id && id.session === now.session && id.phoneNumber === now.phoneNumber
            && id.creationTime === now.creationTime && id.deviceCode === now.deviceCode
}

// The key seed of the cloud backups of this account.
function backupKey() {
    return Qt.md5(String(root.user.creationTime))
}
