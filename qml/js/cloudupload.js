.pragma library
.import "db.js" as DB
.import "dbcloud.js" as DBCloud
.import "cloudapi.js" as CloudApi
.import "pubfun.js" as Pubfun
.import Lib.Util 1.0 as LibUtilModule

// The upload of the vault to the cloud account, shared by the manual backup
// and the automatic one: whether the vault changed since the snapshot last
// uploaded, the request and its size, and what a successful answer stores.

// The vault was saved since the snapshot that was last uploaded (or restored
// from the cloud): its save time is another than the snapshot's. Which of
// the two is later says nothing: the snapshot may come from a device whose
// clock is ahead, and this computer's clock may have been put back.
function changedSinceUpload() {
    var uploaded = DBCloud.root.summary.uploadedModifiedDate
    return DB.root.summary.modifiedDate !== (typeof uploaded === "number" ? uploaded : 0)
}

function itemCount() {
    return (DB.root.summary.pwdItemCount || 0) + (DB.root.summary.noteItemCount || 0)
}

// Room left in the answer bound for what the download answer holds beside
// content_data: the envelope and upload_time take about 90 bytes; the rest
// is for a message or members a service may add.
var ANSWER_ROOM = 64 * 1024

// The length of encodeURIComponent(text) for an ASCII text, without making
// it: a character encodeURIComponent leaves is one, any other three. For the
// backup text of a large vault the encoding takes as long as making the
// text; the count, a sixth of that.
function __uriEncodedLength(asciiText) {
    return asciiText.length + 2 * asciiText.replace(/[A-Za-z0-9\-_.!~*'()]+/g, "").length
}

// { url, modifiedDate } of an upload of the vault as it is now; null when no
// backup text can be made (no security answer set); { tooLarge: true, bytes }
// when the backup could not come back: its download answer would pass
// answerLimit, the answer bound of the clients (HttpClient.bodyLimit). That
// answer carries content_data URI-encoded as the upload's body does, so the
// request's size (ASCII, a byte a character) stands for it; it is counted
// before the backup text (Base64 lines in ASCII markers) is encoded.
function makeUpload(answerLimit) {
    var backupTxt = DB.backup(DBCloud.backupKey())
    if (!backupTxt)
        return null
    var content = Pubfun.wrapLine(backupTxt, "BEGIN BACKUP", "END BACKUP")
    var attached = JSON.stringify({ pwdItemCount: DB.root.summary.pwdItemCount,
                                    noteItemCount: DB.root.summary.noteItemCount })
    var phone = DBCloud.root.user.phoneNumber
    var bytes = CloudApi.backupUploadUrl(phone, LibUtilModule.Util.deviceCode, "", attached).length
            + __uriEncodedLength(content)
    if (bytes > answerLimit - ANSWER_ROOM) {
        console.log("Cloud backup of " + bytes + " bytes not sent: its download would pass "
                    + "the answer bound of " + answerLimit + " bytes.")
        return { tooLarge: true, bytes: bytes }
    }
    return { url: CloudApi.backupUploadUrl(phone, LibUtilModule.Util.deviceCode, content, attached),
             modifiedDate: DB.root.summary.modifiedDate }
}

// Stores a successful upload's time and the snapshot it carried; throws on
// an answer without a usable upload_time (a data error to the caller).
// Returns false when the cloud state could not be written.
function storeUpload(upload, result) {
    return markUploaded(result.upload_time, upload.modifiedDate)
}

// The vault as of modifiedDate is on the account, uploaded at uploadTimeText.
function markUploaded(uploadTimeText, modifiedDate) {
    if (typeof uploadTimeText !== "string")
        throw new Error("upload_time is not a text")
    var ms = Pubfun.dateTimeStrToMillisec(uploadTimeText)
    if (!ms)
        throw new Error("upload_time is not a date: " + uploadTimeText)
    DBCloud.root.summary.uploadTime = ms
    DBCloud.root.summary.uploadedModifiedDate = modifiedDate
    return DBCloud.save()
}
