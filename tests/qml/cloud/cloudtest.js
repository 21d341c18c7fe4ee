// Helpers of the cloud page tests: an open vault and cloud state as after
// login, an account of the fake service, the page's rows, inputs and
// toasts, and the flows through the pages as a person clicks them (sign-in
// by SMS, sign-out, a record restored).
.pragma library
.import Lib.Util 1.0 as LibUtil
.import "qrc:/js/db.js" as DB
.import "qrc:/js/dbcloud.js" as DBCloud
.import "qrc:/js/pubfun.js" as Pubfun
.import "../common/pagetest.js" as T
.import "../frame/Fixture.js" as Fixture

var QUESTIONS = ["宠物的名字?", "Wang Cai", "出生的城市?", "shanghai"]
var CREATION = "2024-03-01 10:20:30"

// An open vault (login "login-A", security questions unless noQuestions)
// and the cloud state loaded as the frame loads it after login, empty.
function openVault(env, noQuestions) {
    Fixture.reset(env.localStorage, env.encryptor, env.util)
    DB.loginPassword = Qt.md5("login-A")
    if (!noQuestions)
        Fixture.setQuestions(env.encryptor, QUESTIONS)
    if (!DB.save())
        throw new Error("vault not saved")
    Pubfun.LibUtil = env.util
    DBCloud.localStorage = env.localStorage
    DBCloud.libEncryptor = env.encryptor
    DBCloud.clear()
    DBCloud.load()
}

// The cloud state of an account signed in on this computer.
function signIn(phone) {
    DBCloud.root.user.phoneNumber = phone
    DBCloud.root.user.creationTime = CREATION
    DBCloud.root.user.expirationDate = "2099-12-31"
    DBCloud.root.summary.deviceRegistered = true
    if (!DBCloud.save())
        throw new Error("cloud state not saved")
}

// Account `phone` of the fake service, created at CREATION, paid until
// 2030, with this computer ("This PC") and a phone as its devices; extra's
// members replace or add to these.
function seedAccount(fake, phone, extra) {
    var acc = { phone_number: phone, creation_time: CREATION, expiration_date: "2030-01-01",
                formatted: "+86 138 0013 8000",
                devices: [{ device_code: LibUtil.Util.deviceCode, device_name: "This PC",
                            creation_time: "2024-03-01 10:20:30" },
                          { device_code: "phone-2", device_name: "Old (phone) <b>2</b>",
                            creation_time: "2024-04-01 08:00:00" }] }
    for (var k in extra)
        acc[k] = extra[k]
    fake.seed({ accounts: [acc] })
}

// Account answers (of the account query) whose dates are missing or not
// texts, with the data error each is told as (the expiration date, only
// shown, may be missing or empty, but not of another type).
var BAD_DATES = [
    { tag: "no creation_time", result: { expiration_date: "2031-01-01" },
      msg: "数据错误: creation_time missing" },
    { tag: "creation_time a number", result: { creation_time: 1709259630, expiration_date: "2031-01-01" },
      msg: "数据错误: creation_time is not a text" },
    { tag: "expiration_date a number", result: { creation_time: "2025-01-01 00:00:00", expiration_date: 20310101 },
      msg: "数据错误: expiration_date is not a text" }
]

// The cloud state in memory and as stored, as one text to compare.
function cloudState() {
    var memory = JSON.stringify(DBCloud.root)
    DBCloud.load()
    return memory + "\n" + JSON.stringify(DBCloud.root)
}

function row(panel, i) {
    return T.find(panel, "row" + i)
}

function rowText(panel, i) {
    return T.find(row(panel, i), "label").text
}

function forwardText(panel, i) {
    return T.find(row(panel, i), "forwardText").text
}

// Clicks row i of panel, or its button, once a tap reaches it (a page just
// shown places its rows at the next frame).
function clickRow(tc, panel, i) {
    T.tap(tc, row(panel, i))
}

function clickRowButton(tc, panel, i) {
    T.tap(tc, T.find(row(panel, i), "buttonText"))
}

function edit(panel, i) {
    return T.find(row(panel, i), "edit")
}

// The toast of page shows msg; sticky ones are closed without waiting.
function expectMsg(tc, page, msg, sticky) {
    var toast = T.find(page, "pageMsg")
    tc.tryCompare(toast, "opened", true)
    tc.compare(toast.msg, msg)
    tc.compare(toast.autoClose, !sticky)
    toast.close()
    tc.tryCompare(toast, "visible", false)
}

// Waits until the cloud request of page is no longer busy.
function idle(tc, page) {
    tc.tryVerify(function() { return !T.find(page, "cloudBusy").visible }, 15000)
}

function noMsg(tc, page) {
    tc.verify(!T.find(page, "pageMsg").visible)
}

// --- Signed in: the account summary and its pages ------------------------

function summary(page) {
    return page.managePageStack.userInfoPage
}

// Opens the cloud page of a signed-in account: the summary, once its query
// is answered.
function openSignedIn(tc, page) {
    T.openPopup(tc, page)
    tc.tryCompare(page.stack, "currentIndex", 2)
    idle(tc, page)
}

// From the summary: the backup records page, once its list is asked for.
function openRecords(tc, page) {
    clickRow(tc, summary(page).entryRows, 0)
    var records = summary(page).backupDataPage
    tc.tryCompare(records, "opened", true)
    idle(tc, records)
    return records
}

// From the summary: the devices page, once its list is asked for.
function openDevices(tc, page) {
    clickRow(tc, summary(page).entryRows, 1)
    var devices = summary(page).deviceListPage
    tc.tryCompare(devices, "opened", true)
    idle(tc, devices)
    return devices
}

// From the summary: the account settings page.
function openAccountSettings(tc, page) {
    clickRow(tc, summary(page).entryRows, 2)
    var settings = summary(page).accountSettingPage
    tc.tryCompare(settings, "opened", true)
    return settings
}

// Signs out on the open account settings page; the cloud page closes.
function signOut(tc, page, settings) {
    tc.mouseClick(T.find(settings, "logoutButton"))
    tc.tryCompare(settings.logoutDialog, "opened", true)
    tc.mouseClick(T.find(settings.logoutDialog, "acceptButton"))
    tc.tryCompare(page, "visible", false)
}

// Downloads record i of the open records page and restores it with the
// two answers given through the pages; beforeYes (if given) runs while the
// confirmation is open. The restore page closes.
function restoreRecord(tc, records, i, answers, beforeYes) {
    clickRowButton(tc, T.find(records.recordPanel, "backupRecord" + i), 3)
    var imp = records.importPage
    tc.tryCompare(imp, "opened", true, 15000)
    T.typeInto(tc, imp.answer1, answers[0])
    T.typeInto(tc, imp.answer2, answers[1])
    tc.mouseClick(T.find(imp, "restoreButton"))
    tc.tryCompare(imp.confirmDialog, "opened", true)
    if (beforeYes)
        beforeYes()
    tc.mouseClick(T.find(imp.confirmDialog, "acceptButton"))
    tc.tryCompare(imp, "visible", false)
}

// --- Signing in: the phone page and the SMS page --------------------------

// Opens the cloud page with no account, at the phone page; beforeTyping
// (if given) runs there (a country chosen), then digits are typed and
// "continue" clicked.
function enterNumber(tc, page, digits, beforeTyping) {
    T.openPopup(tc, page)
    tc.tryCompare(page.stack, "currentIndex", 1)
    var stack = page.rechargePageStack
    tc.compare(stack.stack.currentIndex, 0)
    if (beforeTyping)
        beforeTyping()
    T.typeInto(tc, edit(stack.phonePage.rows, 1), digits)
    tc.mouseClick(T.find(stack.phonePage, "continueButton"))
}

// The SMS page, once the account's query is answered.
function waitSmsPage(tc, page) {
    tc.tryCompare(page.rechargePageStack.stack, "currentIndex", 2)
    idle(tc, page)
}

// Asks for the code on the SMS page (its countdown on clock, if given)
// and waits until the answer has filled it in; returns the page's rows.
function sendCode(tc, page, clock) {
    var rows = page.rechargePageStack.smsPage.smsRows
    if (clock)
        rows.clock = clock
    clickRow(tc, rows, 1)
    tc.tryVerify(function() { return rows.codeText().length === 6 }, 15000)
    return rows
}

function login(tc, page) {
    tc.mouseClick(T.find(page.rechargePageStack.smsPage, "loginButton"))
}

// Signs in to the account of phone through the phone page and the SMS
// page; the summary shows, its query answered.
function signInBySms(tc, page, phone) {
    enterNumber(tc, page, phone)
    waitSmsPage(tc, page)
    sendCode(tc, page)
    idle(tc, page)
    login(tc, page)
    tc.tryCompare(page.stack, "currentIndex", 2, 15000)
    idle(tc, page)
}
