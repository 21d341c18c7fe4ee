// test-locales: zh_CN.UTF-8 en_US.UTF-8
// The native shell: data directory, device identity, language and region,
// country list, translator, Util metrics, the QML registrations, the
// sharing bridges, the web homes per language and the program's exit.

#include "app/AppSetup.h"
#include "compat/BaseFunctionTable.h"
#include "compat/DeviceCode.h"
#include "compat/SystemLocale.h"
#include "compat/WinApi.h"
#include "envguard.h"
#include "services/AppConfig.h"
#include "services/CountryList.h"
#include "services/DataDirectory.h"
#include "services/PhoneNotify.h"
#include "services/PlatformAPI.h"
#include "services/Translator.h"
#include "services/Util.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <sys/stat.h>

namespace {

// Every message logged after initTestCase lands here. Tests clear it before the action they check
// and then look for exact lines, and nothing else ever empties it.
QStringList g_log;

// Drops the message type and context and keeps only the text. That lets a test compare whole
// lines, such as "isAppInstalled: true", against a QStringList.
void captureMessages(QtMsgType, const QMessageLogContext &, const QString &message) {
    g_log.append(message);
}

// How a directory variable is set in a case of the data-directory test.
enum PathSetting { Unset, Absolute, Relative };

// Several tests pick their expected values from this check, so the file runs once under each
// locale in the test-locales line. Any system locale whose name begins with "zh" counts, zh_CN as
// well as zh_HK.
bool isChinese() {
    return QLocale::system().name().startsWith(QLatin1String("zh"));
}

} // namespace

// QtTest runs these private slots in the order they are declared. Each "_data" slot fills a table
// of rows, and the slot of the same name without the suffix runs once per row.
class TestShell : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before any test slot. The function table and the QML types must exist before any
    // engine is built. The handler is installed last, so messages printed while registering go to
    // the default output and not into g_log.
    void initTestCase() {
        compat::ensureBaseFunctionTable();
        AppSetup::registerQmlTypes();
        qInstallMessageHandler(captureMessages);
    }

    // APPDATA and XDG_DATA_HOME as a PathSetting; HOME is always an absolute
    // directory.
    void dataDirectory_data() {
        // The columns hold PathSetting as plain int, because a QTest column type needs a
        // registered metatype and int already has one.
        QTest::addColumn<int>("appData");
        QTest::addColumn<int>("xdg");
        QTest::addColumn<QString>("expectedBase"); // "appdata", "xdg", "home" or "" (none)
        // Both variables are absolute here, and APPDATA is still chosen over XDG_DATA_HOME.
        QTest::newRow("APPDATA wins") << int(Absolute) << int(Absolute) << "appdata";
        QTest::newRow("XDG data home") << int(Unset) << int(Absolute) << "xdg";
        QTest::newRow("home fallback") << int(Unset) << int(Unset) << "home";
        // The XDG rules: a relative XDG_DATA_HOME is not used.
        QTest::newRow("relative XDG data home ignored") << int(Unset) << int(Relative) << "home";
        // A relative APPDATA would follow the current directory: refused.
        QTest::newRow("relative APPDATA refused") << int(Relative) << int(Absolute) << "";
    }
    // Each row gets a fresh temporary directory, points all three variables into it and makes it
    // the current directory. A relative value would then resolve inside tmp, where the checks can
    // look for it. The guards put the environment back when the row ends, early returns included.
    void dataDirectory() {
        QFETCH(int, appData);
        QFETCH(int, xdg);
        QFETCH(QString, expectedBase);
        QTemporaryDir tmp;
        const QString home = tmp.filePath("home");
        // Unset gives an empty QByteArray, Absolute a path under tmp, and Relative the bare name.
        // For example, Relative with "roaming" would land on tmp/roaming only because of the
        // setCurrent call below.
        auto value = [&](int kind, const QString &name) {
            if (kind == Unset)
                return QByteArray();
            return QFile::encodeName(kind == Absolute ? tmp.filePath(name) : name);
        };
        EnvGuard a("APPDATA", value(appData, "roaming"));
        EnvGuard x("XDG_DATA_HOME", value(xdg, "xdg"));
        EnvGuard h("HOME", QFile::encodeName(home));
        // Relative paths would be taken from here.
        const QString here = QDir::currentPath();
        // The old current directory is restored straight after the call and before any check can
        // return early. Otherwise a failing row would leave the process inside a directory that
        // QTemporaryDir deletes.
        QVERIFY(QDir::setCurrent(tmp.path()));

        QString error;
        // The error text is filled only on refusal, and the returned path is then empty.
        const QString path = DataDirectory::offlineStoragePath(&error);
        QVERIFY(QDir::setCurrent(here));
        // For a refusal, the message must quote the value, name the variable and give the reason.
        if (expectedBase.isEmpty()) {
            QCOMPARE(path, QString());
            QVERIFY2(error.contains("\"roaming\"") && error.contains("APPDATA") &&
                         error.contains("not an absolute path"),
                     qPrintable(error));
            // Checks that nothing was created at tmp/roaming, where the relative value would have
            // resolved.
            QVERIFY(!QFileInfo::exists(tmp.filePath("roaming")));
            return;
        }
        // Maps the expected base to a directory, then the application subpath is appended. For
        // example, "home" gives tmp/home/.local/share, followed by the two fixed components.
        const QString base = expectedBase == "appdata" ? tmp.filePath("roaming")
                             : expectedBase == "xdg"   ? tmp.filePath("xdg")
                                                       : home + "/.local/share";
        QCOMPARE(path, base + "/Ormel/Keyloft");
        // stat is used to read the raw mode bits. Masking with 0777 drops the file-type bits, and
        // the directory must come out owner-only, 0700.
        struct stat st {};
        QCOMPARE(stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0700);
        // A relative XDG_DATA_HOME left nothing under the current directory.
        QVERIFY(!QFileInfo::exists(tmp.filePath("xdg/Ormel")) || expectedBase == "xdg");
    }

    // What lies above and in the data directory, without another user: a
    // link is followed and the resolved directory named; a directory above it
    // that others may write is refused unless sticky, and nothing is made;
    // files beside the vault are made private; a vault path SQLite would not
    // open is refused in the system's words.
    void dataDirectoryTheUsersAlone_data() {
        // Each row pairs a setup keyword, read by the branches of dataDirectoryTheUsersAlone, with
        // a substring expected in the error. An empty substring means the path must be accepted.
        QTest::addColumn<QString>("setUp");   // what is made under the temporary directory
        QTest::addColumn<QString>("refusal"); // empty: the directory is used
        QTest::newRow("APPDATA a link") << "link"
                                        << "";
        QTest::newRow("open directory above") << "open"
                                              << "may be written by group or others";
        QTest::newRow("sticky directory above") << "sticky"
                                                << "";
        QTest::newRow("readable vault files") << "files"
                                              << "";
        QTest::newRow("vault path too long") << "long"
                                             << "File name too long";
    }
    // Builds one situation per row under a fresh temporary directory, points APPDATA at it and
    // calls offlineStoragePath. It then checks either the refusal or the path and its modes.
    void dataDirectoryTheUsersAlone() {
        QFETCH(QString, setUp);
        QFETCH(QString, refusal);
        QTemporaryDir tmp;
        // roaming is created first, and the expected path always lies under it, even when APPDATA
        // is pointed somewhere else below.
        QString appData = tmp.filePath("roaming");
        QVERIFY(QDir().mkpath(appData));
        QString expected = appData + "/Ormel/Keyloft";
        const QString databases = expected + "/Databases";
        if (setUp == "link") {
            // APPDATA names tmp/link, a symbolic link to roaming. The expected result stays under
            // roaming, so the resolved directory is reported and not the link.
            appData = tmp.filePath("link");
            QVERIFY(QFile::link(tmp.filePath("roaming"), appData));
        } else if (setUp == "open" || setUp == "sticky") {
            // 0777 leaves roaming writable by everyone, which must be refused. 01777 adds the
            // sticky bit and must be accepted.
            QCOMPARE(chmod(QFile::encodeName(appData).constData(), setUp == "open" ? 0777 : 01777),
                     0);
        } else if (setUp == "files") {
            // Makes the Databases directory and a 0644 file in it beforehand, so the call must
            // tighten an existing file to 0600 instead of making a new one.
            QVERIFY(QDir().mkpath(databases));
            QFile f(databases + "/a.sqlite");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ReadGroup | QFileDevice::ReadOther));
        } else if (setUp == "long") {
            // Adds components of 200, 200 and 100 characters. Each stays under the usual 255-byte
            // name limit, so mkpath succeeds. The whole APPDATA path is then over 500 characters
            // before the subpath is added.
            appData += "/" + QString(200, 'd') + "/" + QString(200, 'd') + "/" + QString(100, 'd');
            QVERIFY(QDir().mkpath(appData));
        }
        EnvGuard a("APPDATA", QFile::encodeName(appData));
        QString error;
        const QString path = DataDirectory::offlineStoragePath(&error);
        // Besides an empty path and the expected text, the refusal must leave APPDATA itself
        // empty, so nothing was created before the check failed.
        if (!refusal.isEmpty()) {
            QCOMPARE(path, QString());
            QVERIFY2(error.contains(refusal), qPrintable(error));
            QCOMPARE(QDir(appData).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                     QStringList());
            return;
        }
        QCOMPARE(path, expected);
        // Returns the permission bits including setuid, setgid and sticky (07777). It returns -1
        // when stat fails, so a missing file fails the comparison.
        auto mode = [](const QString &file) {
            struct stat st {};
            return stat(QFile::encodeName(file).constData(), &st) == 0 ? int(st.st_mode & 07777)
                                                                       : -1;
        };
        QCOMPARE(mode(path), 0700);
        QCOMPARE(mode(databases), 0700);
        // Only the "files" row has a file whose mode needs checking.
        if (setUp == "files")
            QCOMPARE(mode(databases + "/a.sqlite"), 0600);
    }

    // Checks the compat version of environment-string expansion. The count returned includes the
    // terminating zero: "/srv/roaming\x" is 14 characters, so n is 15.
    void expandEnvironment() {
        EnvGuard a("APPDATA", "/srv/roaming");
        wchar_t buffer[260] = {};
        // Only the %APPDATA% part is replaced; the backslash and the x are kept as typed.
        const unsigned long n = compat::ExpandEnvironmentStringsW(L"%APPDATA%\\x", buffer, 260);
        QCOMPARE(QString::fromWCharArray(buffer), QString("/srv/roaming\\x"));
        QCOMPARE(int(n), QString("/srv/roaming\\x").size() + 1);
        // An unknown variable is a failure; a result that does not fit gives
        // the size it needs and writes nothing.
        QCOMPARE(int(compat::ExpandEnvironmentStringsW(L"%KEYLOFT_NO_SUCH_VAR%", buffer, 260)), 0);
        // The first character is cleared so the next check can tell whether anything was written.
        buffer[0] = L'\0';
        // A capacity of 5 cannot hold the 12 characters, so the call returns 13 and leaves the
        // buffer untouched.
        QCOMPARE(int(compat::ExpandEnvironmentStringsW(L"%APPDATA%", buffer, 5)),
                 QString("/srv/roaming").size() + 1);
        QCOMPARE(buffer[0], L'\0');
    }

    // setUpEngine returns the data directory and also sets it as the engine's offline storage
    // path, which Qt's LocalStorage uses for its databases.
    void startupSetsOfflineStoragePath() {
        QTemporaryDir tmp;
        EnvGuard a("APPDATA", QFile::encodeName(tmp.path()));
        QQmlEngine engine;
        const QString path = AppSetup::setUpEngine(&engine);
        QCOMPARE(path, tmp.path() + "/Ormel/Keyloft");
        QCOMPARE(engine.offlineStoragePath(), path);
    }

    void deviceCode() {
        QTemporaryDir tmp;
        const QString idFile = tmp.filePath("machine-id");
        QFile f(idFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("0123456789abcdef0123456789abcdef\n");
        f.close();
        // The machine-id file ends with a newline, and the code must still be derived from it with
        // the raw id kept out of the result.
        const QByteArray code = compat::deviceCode(tmp.path(), {idFile});
        // Here the code is 64 bytes long.
        QCOMPARE(code.size(), 64);
        QVERIFY(!code.contains("0123456789abcdef")); // the raw id does not leave the machine
        // The same inputs give the same code again.
        QCOMPARE(compat::deviceCode(tmp.path(), {idFile}), code);
        QVERIFY(compat::deviceCodeFromMachineId("another machine") != code);

        // No machine id: a random id is made once, kept private, and reused.
        const QString state = tmp.filePath("state");
        // The state directory does not exist yet and the id file is missing, so a random id has to
        // be made and stored.
        const QByteArray generated = compat::deviceCode(state, {tmp.filePath("missing")});
        QCOMPARE(generated.size(), 64);
        // The second call must read back the stored device-id and not draw a new random value.
        QCOMPARE(compat::deviceCode(state, {tmp.filePath("missing")}), generated);
        QFileInfo kept(state + "/device-id");
        QVERIFY(kept.exists());
        // Neither group nor others may read the stored id.
        QCOMPARE(kept.permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFileDevice::Permissions());

        // The property reads the same text twice and never an empty one.
        Util *util = Util::instance();
        QVERIFY(!util->deviceCode().isEmpty());
        QCOMPARE(util->deviceCode(), util->deviceCode());
    }

    void deviceName() {
        // buildDeviceName returns UTF-8 bytes. The expected form is the user name, a space, and
        // then text in parentheses.
        const QString name = QString::fromUtf8(Util::buildDeviceName());
        wchar_t user[50] = {};
        // size is in and out: 49 on entry. The zero-filled 50-wide buffer then always keeps a
        // terminator, even for a 49-character name.
        unsigned long size = 49;
        QVERIFY(compat::GetUserNameW(user, &size));
        QVERIFY2(name.startsWith(QString::fromWCharArray(user) + " ("), qPrintable(name));
        QVERIFY(name.endsWith(")"));
        QVERIFY(!name.contains("Microsoft "));
        // The Util property must give the same text as the builder.
        QCOMPARE(Util::instance()->deviceName(), name);
    }

    void localeNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("territory");
        QTest::newRow("zh_CN") << "zh_CN"
                               << "zh"
                               << "CN";
        QTest::newRow("en_US") << "en_US"
                               << "en"
                               << "US";
        // "C" and "POSIX" map to en/US. A name without a territory gets one filled in, so "de"
        // gives DE.
        QTest::newRow("C") << "C"
                           << "en"
                           << "US";
        QTest::newRow("POSIX") << "POSIX"
                               << "en"
                               << "US";
        QTest::newRow("no territory") << "de"
                                      << "de"
                                      << "DE";
    }
    void localeNames() {
        QFETCH(QString, name);
        const compat::SystemLocale locale = compat::SystemLocale::fromName(name);
        QTEST(locale.language, "language");
        QTEST(locale.territory, "territory");
    }

    void languageAndRegion() {
        // Only two outcomes are expected, zh/CN or en/US, matching the two locales this file runs
        // under. Util must report the same values as PlatformAPI.
        const QString lang = PlatformAPI::langCode();
        const QString region = PlatformAPI::regionCode();
        QCOMPARE(lang, isChinese() ? QString("zh") : QString("en"));
        QCOMPARE(region, isChinese() ? QString("CN") : QString("US"));
        QCOMPARE(Util::instance()->currentLanguage(), lang);
        QCOMPARE(Util::instance()->currentRegion(), region);
    }

    void countryList() {
        const QVariantList list = Util::instance()->countryCodeList();
        // The list keeps its table order rather than being sorted by code: it starts at AF (93)
        // and ends at AX (358).
        QCOMPARE(list.size(), 245);
        const QVariantMap first = list.first().toMap();
        const QVariantMap last = list.last().toMap();
        QCOMPARE(first.value("region").toString(), QString("AF"));
        QCOMPARE(first.value("number").toInt(), 93);
        QCOMPARE(last.value("region").toString(), QString("AX"));
        QCOMPARE(last.value("number").toInt(), 358);

        // Looked up by region code. nameEn is always English, while name follows the system
        // language.
        const QVariantMap cn = Util::instance()->countryCodeFromRegion("CN");
        QCOMPARE(cn.value("number").toInt(), 86);
        QCOMPARE(cn.value("nameEn").toString(), QString("China"));
        QCOMPARE(cn.value("name").toString(), isChinese() ? QString("中国") : QString("China"));
        // The lookup is case-sensitive, so "cn" finds nothing. AQ has no entry, so it also yields
        // an empty map.
        QVERIFY(Util::instance()->countryCodeFromRegion("cn").isEmpty());
        QVERIFY(Util::instance()->countryCodeFromRegion("AQ").isEmpty());
        // The current entry follows the system region.
        QCOMPARE(Util::instance()->countryCodeCurrent().value("region").toString(),
                 PlatformAPI::regionCode());

        // Regions sharing a dialling code keep their own entries, in table order.
        int us = -1, ca = -1;
        for (int i = 0; i < list.size(); ++i) {
            const QString region = list.at(i).toMap().value("region").toString();
            if (region == "US")
                us = i;
            if (region == "CA")
                ca = i;
        }
        // CA must come before US, and both must carry 1. Entries with a shared dialling code are
        // neither merged nor reordered.
        QVERIFY(ca >= 0 && us > ca);
        QCOMPARE(list.at(us).toMap().value("number").toInt(), 1);
        QCOMPARE(list.at(ca).toMap().value("number").toInt(), 1);
    }

    // A folder named by language and territory holds the names in the
    // script Qt gives that locale, where CLDR writes the language in more
    // than one.
    void countryNamesInQtScript_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("name");
        // Holds a QChar::Script value stored as an int.
        QTest::addColumn<int>("script");
        QTest::newRow("zh_HK Traditional")
            << "zh_HK"
            << "CN" << QString::fromUtf8("中國") << int(QChar::Script_Han);
        QTest::newRow("zh_MO Traditional")
            << "zh_MO"
            << "CN" << QString::fromUtf8("中國") << int(QChar::Script_Han);
        QTest::newRow("zh_CN Simplified")
            << "zh_CN"
            << "CN" << QString::fromUtf8("中国") << int(QChar::Script_Han);
        QTest::newRow("az_AZ Latin")
            << "az_AZ"
            << "AZ" << QString::fromUtf8("Azərbaycan") << int(QChar::Script_Latin);
        QTest::newRow("uz_UZ Latin")
            << "uz_UZ"
            << "UZ" << QString::fromUtf8("Oʻzbekiston") << int(QChar::Script_Latin);
        QTest::newRow("sr_RS Cyrillic")
            << "sr_RS"
            << "RS" << QString::fromUtf8("Србија") << int(QChar::Script_Cyrillic);
        QTest::newRow("sr_ME Latin")
            << "sr_ME"
            << "ME" << QString::fromUtf8("Crna Gora") << int(QChar::Script_Latin);
    }
    // Loads the resource file for the folder, checks the one expected name, and then checks every
    // value of the file for its script.
    void countryNamesInQtScript() {
        QFETCH(QString, folder);
        QFETCH(QString, region);
        QFETCH(int, script);
        const QJsonDocument doc = CountryList::loadCountryJson(
            QStringLiteral(":/country-list/%1/country.json").arg(folder));
        QVERIFY(doc.isObject());
        QTEST(doc.object().value(region).toString(), "name");
        // Every name of the file is written in that script.
        const QJsonObject names = doc.object();
        int wrong = 0;
        for (auto it = names.begin(); it != names.end(); ++it) {
            for (const QChar c : it.value().toString()) {
                // Scripts up to Script_Common cover shared characters such as digits, punctuation
                // and combining marks, and are not counted. For example, the turned-comma letter
                // in "Oʻzbekiston" is a Common-script letter, so it does not count against Latin.
                if (c.isLetter() && c.script() > QChar::Script_Common && c.script() != script) {
                    ++wrong;
                    // A name counts once, however many wrong characters it has.
                    break;
                }
            }
        }
        QVERIFY2(wrong == 0, qPrintable(QString::number(wrong) + " names in another script"));
    }

    void metrics() {
        Util *util = Util::instance();
        // unitHeight is fixed at 10, and the font size is 14 under a Chinese locale and 13
        // otherwise.
        QCOMPARE(util->unitHeight(), 10);
        QCOMPARE(util->fontSize(), isChinese() ? 14 : 13);
        QCOMPARE(util->textHeight(0), 0);
        // textHeight gives 0 for 0, negative sizes and 49, but a positive height for 1. So the
        // accepted sizes include 1 but not 49.
        QCOMPARE(util->textHeight(49), 0);
        QCOMPARE(util->textHeight(-3), 0);
        QVERIFY(util->textHeight(1) > 0);
        // Steps of ±100 give back the base size, just as 0 does. One step either way must change
        // both the point size and the measured height.
        for (int relative : {0, 100, -100})
            QCOMPARE(util->relativeFontPoint(relative), util->fontSize());
        const int smaller = util->relativeFontPoint(-1);
        QVERIFY(smaller < util->fontSize());
        QVERIFY(util->textHeight(smaller) < util->textHeight(util->fontSize()));
        const int larger = util->relativeFontPoint(1);
        QVERIFY(larger > util->fontSize());
        QVERIFY(util->textHeight(larger) > util->textHeight(util->fontSize()));
        // Width grows with the text at the same size. textTrimmed strips outer spaces and the
        // newline but keeps the inner space.
        QVERIFY(util->textWidth(14, "WWWW") > util->textWidth(14, "W"));
        QCOMPARE(util->textTrimmed("  a b \n"), QString("a b"));
    }

    void clipboardWriteDoesNotNotify() {
        Util *util = Util::instance();
        // The spy is attached before the write, and the write must record no emission while the
        // text still reads back unchanged.
        QSignalSpy spy(util, &Util::clipboardTextChanged);
        util->setClipboardText(QString::fromUtf8("剪贴板 text"));
        QCOMPARE(util->clipboardText(), QString::fromUtf8("剪贴板 text"));
        QCOMPARE(spy.count(), 0);
    }

    void permissions() {
        PhoneNotify *hub = PhoneNotify::instance();
        QSignalSpy camera(hub, &PhoneNotify::cameraPermissionsResult);
        QSignalSpy device(hub, &PhoneNotify::devicePermissionsResult);
        // The results are counted right after each call, without running the event loop, so they
        // are expected to be emitted during the call. The camera result arrives granted (true).
        Util::instance()->requestPermissionsCamera();
        QCOMPARE(camera.count(), 1);
        QCOMPARE(camera.first().at(0).toString(), QString("android.permission.CAMERA"));
        QCOMPARE(camera.first().at(1).toBool(), true);
        Util::instance()->requestDevicePermissions();
        QCOMPARE(device.count(), 1);
        QCOMPARE(device.first().at(0).toString(), QString("android.permission.READ_PHONE_STATE"));

        g_log.clear();
        // The lower-case name differs from the constant above, so the match is case-sensitive. No
        // result is emitted, and the "Unhandled permission" line is logged.
        PhoneNotify::requestPermission("android.permission.camera", true);
        QCOMPARE(camera.count(), 1);
        QVERIFY(g_log.contains("Unhandled permission: android.permission.camera"));
    }

    void translator() {
        g_log.clear();
        // load must succeed under both locales. Under Chinese, the source title stays as written
        // and no "Load: " line appears; otherwise exactly one line ends in en_US.qm.
        const bool loaded = Translator::instance()->load();
        QVERIFY(loaded);
        const QString title = QCoreApplication::translate("main", "岚匣密管");
        if (isChinese()) {
            QCOMPARE(title, QString::fromUtf8("岚匣密管"));
            QVERIFY(!g_log.filter("Load: ").size());
        } else {
            QCOMPARE(title, QString("Keyloft"));
            QVERIFY(g_log.filter(QRegularExpression("^Load: .*en_US\\.qm$")).size() == 1);
        }
        g_log.clear();
        QTemporaryDir tmp;
        // The temporary directory is empty, so loading a file from it fails and the full path is
        // logged.
        QVERIFY(!Translator::instance()->loadFile(tmp.filePath("en_US.qm")));
        QVERIFY(g_log.contains("Failed to load: " + tmp.filePath("en_US.qm")));
    }

    void qmlRegistration_data() {
        QTest::addColumn<QString>("import");
        QTest::addColumn<bool>("ok");
        // Only version 1.0 of each module is registered, and an import of 2.0 must leave the
        // component not ready.
        QTest::newRow("Lib.Util 1.0") << "import Lib.Util 1.0" << true;
        QTest::newRow("Lib.Util 2.0") << "import Lib.Util 2.0" << false;
        QTest::newRow("Widgets.Theme 1.0") << "import Widgets.Theme 1.0" << true;
        QTest::newRow("Lib.Pay 1.0") << "import Lib.Pay 1.0" << true;
        QTest::newRow("Lib.Pay 2.0") << "import Lib.Pay 2.0" << false;
        QTest::newRow("Lib.AppShare 1.0") << "import Lib.AppShare 1.0" << true;
        QTest::newRow("Lib.AppShare 2.0") << "import Lib.AppShare 2.0" << false;
    }
    void qmlRegistration() {
        QFETCH(QString, import);
        QFETCH(bool, ok);
        QQmlEngine engine;
        AppSetup::setUpEngine(&engine);
        QQmlComponent component(&engine);
        // The document holds only the import and an empty QtObject, so the import line is the only
        // thing that can fail.
        component.setData(("import QtQml 2.12\n" + import + "\nQtObject {}\n").toUtf8(),
                          QUrl("qrc:/test.qml"));
        QCOMPARE(component.isReady(), ok);
    }

    void phoneNotifyIsTheHub() {
        QQmlEngine engine;
        AppSetup::setUpEngine(&engine);
        QQmlComponent component(&engine);
        // PhoneNotify is used without any import line, so it must be reachable by name once
        // setUpEngine has run. It must also be the same object as the C++ instance.
        component.setData("import QtQml 2.12\nQtObject { property var hub: PhoneNotify }\n",
                          QUrl("qrc:/hub.qml"));
        QScopedPointer<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("hub").value<QObject *>(), PhoneNotify::instance());
    }

    // Two engines are built in turn, and each is destroyed at the end of its round. The QML Util
    // must be the same object both times, and Util::instance afterwards, so destroying an engine
    // does not destroy the singleton. No setUpEngine call is made here; the import relies on
    // initTestCase.
    void utilSurvivesEngines() {
        QObject *first = nullptr;
        for (int round = 0; round < 2; ++round) {
            QQmlEngine engine;
            QQmlComponent component(&engine);
            component.setData(
                "import QtQml 2.12\nimport Lib.Util 1.0\nQtObject { property var u: Util; "
                "property int unit: Util.unitHeight }\n",
                QUrl("qrc:/util.qml"));
            QScopedPointer<QObject> object(component.create());
            QVERIFY2(object, qPrintable(component.errorString()));
            QCOMPARE(object->property("unit").toInt(), 10);
            QObject *util = object->property("u").value<QObject *>();
            if (round == 0)
                first = util;
            else
                QCOMPARE(util, first);
        }
        QCOMPARE(static_cast<QObject *>(Util::instance()), first);
    }

    // Built-in addresses lie under ".invalid"; the environment overrides them,
    // and the value reaches script modules through Util.
    void configuration() {
        // With each variable unset, the built-in address lies under .invalid and has no trailing
        // slash.
        for (const char *name : {"KEYLOFT_WEB_HOST", "KEYLOFT_WEB_HOST_FOREIGN",
                                 "KEYLOFT_CLOUD_HOST", "KEYLOFT_CLOUD_HOST_FOREIGN"}) {
            qunsetenv(name);
            const QString host = AppConfig::value(name);
            QVERIFY2(QUrl(host).host().endsWith(".invalid"), qPrintable(host));
            QVERIFY(!host.endsWith('/'));
        }
        QVERIFY(AppConfig::value("KEYLOFT_SUPPORT_EMAIL").endsWith(".invalid"));
        // An unknown name gives an empty string.
        QVERIFY(AppConfig::value("NO_SUCH_NAME").isEmpty());

        // Set with qputenv after the loop has cleared it, then removed explicitly at the end. The
        // QML property reads it through Util.configValue when the object is created.
        qputenv("KEYLOFT_WEB_HOST", "http://127.0.0.1:8080");
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(
            "import QtQml 2.12\nimport Lib.Util 1.0\n"
            "QtObject { property string host: Util.configValue(\"KEYLOFT_WEB_HOST\") }\n",
            QUrl("qrc:/config.qml"));
        QScopedPointer<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("host").toString(), QString("http://127.0.0.1:8080"));
        qunsetenv("KEYLOFT_WEB_HOST");
    }

    // On the desktop every app counts as installed and a share only logs
    // its name, once per call.
    void sharingBridges_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("line");
        // "line" is the one message each call must log; an empty value means nothing is logged.
        // Only WechatShare's isAppInstalled logs its answer.
        QTest::newRow("WechatShare installed") << "WechatShare"
                                               << "isAppInstalled"
                                               << "isAppInstalled: true";
        QTest::newRow("WechatShare session") << "WechatShare"
                                             << "shareAppToSession"
                                             << "shareAppToSession";
        QTest::newRow("WechatShare time line") << "WechatShare"
                                               << "shareAppToTimeLine"
                                               << "shareAppToTimeLine";
        QTest::newRow("QQShare installed") << "QQShare"
                                           << "isAppInstalled"
                                           << "";
        QTest::newRow("QQShare session") << "QQShare"
                                         << "shareAppToSession"
                                         << "shareAppToSession";
        QTest::newRow("QQShare zone") << "QQShare"
                                      << "shareAppToQZone"
                                      << "shareAppToQZone";
        QTest::newRow("DDShare installed") << "DDShare"
                                           << "isAppInstalled"
                                           << "";
        QTest::newRow("DDShare session") << "DDShare"
                                         << "shareAppToSession"
                                         << "shareAppToSession";
        QTest::newRow("SystemShare more") << "SystemShare"
                                          << "shareAppToMore"
                                          << "shareAppToMore";
    }
    // Builds the bridge type from QML and calls the method by name twice. The log is cleared
    // before each call, so every call must log its line exactly once and nothing builds up from
    // the previous call.
    void sharingBridges() {
        QFETCH(QString, type);
        QFETCH(QString, method);
        QFETCH(QString, line);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(
            ("import QtQml 2.12\nimport Lib.AppShare 1.0\n" + type + " {}\n").toUtf8(),
            QUrl("qrc:/share.qml"));
        QScopedPointer<QObject> bridge(component.create());
        QVERIFY2(bridge, qPrintable(component.errorString()));
        // Only isAppInstalled returns a value, so only it is called with Q_RETURN_ARG to receive
        // the bool.
        const bool answers = method == QLatin1String("isAppInstalled");
        for (int call = 1; call <= 2; ++call) {
            g_log.clear();
            bool installed = false;
            const bool invoked =
                answers ? QMetaObject::invokeMethod(bridge.data(), method.toLatin1().constData(),
                                                    Q_RETURN_ARG(bool, installed))
                        : QMetaObject::invokeMethod(bridge.data(), method.toLatin1().constData());
            QVERIFY(invoked);
            if (answers)
                QVERIFY(installed);
            QCOMPARE(g_log, line.isEmpty() ? QStringList() : QStringList{line});
        }
    }

    // The web home, the agreement address and the banners follow the
    // interface language; the banners are JPEG pictures in the resources.
    void webHomes() {
        // The two hosts differ only by port, so the chosen one shows in every address. 8081 must
        // be used under Chinese and 8082 otherwise.
        EnvGuard cn("KEYLOFT_WEB_HOST", "http://127.0.0.1:8081");
        EnvGuard intl("KEYLOFT_WEB_HOST_FOREIGN", "http://127.0.0.1:8082");
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.12\nimport \"qrc:/js/mymodel.js\" as MyModel\n"
                          "QtObject {\n"
                          "  property string home: MyModel.appWebHomeUrl()\n"
                          "  property string agreement: MyModel.agreementUrl()\n"
                          "  property string privacy: MyModel.privacyUrl()\n"
                          "  property string helpList: MyModel.helpListUrl()\n"
                          "  property string ads: JSON.stringify(MyModel.pwdBoxAdList())\n"
                          "}\n",
                          QUrl("qrc:/webhome.qml"));
        QScopedPointer<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        // The home is the chosen host followed by "/keyloft/", and the other addresses are built
        // by appending to it.
        const QString home =
            isChinese() ? "http://127.0.0.1:8081/keyloft/" : "http://127.0.0.1:8082/keyloft/";
        QCOMPARE(object->property("home").toString(), home);
        QCOMPARE(object->property("agreement").toString(), home + "appdoc/about/agreement.html");
        QCOMPARE(object->property("privacy").toString(), home + "appdoc/about/privacy.html");
        QCOMPARE(object->property("helpList").toString(), home + "appdoc/help_v2_1/index.json");

        // The list is turned into a JSON string in QML and parsed back here, to get plain variant
        // maps.
        const QVariantList ads =
            QJsonDocument::fromJson(object->property("ads").toString().toUtf8())
                .toVariant()
                .toList();
        const QString dir = isChinese() ? "ad" : "ad_en";
        // The two languages differ only in the first banner's folder.
        const QStringList folders = isChinese() ? QStringList{"help_00/", "help_10/", "help_13/"}
                                                : QStringList{"help_20/", "help_10/", "help_13/"};
        QCOMPARE(ads.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const QVariantMap ad = ads[i].toMap();
            // For example, i = 0 under English gives qrc:/img/ad_en/ad_01.jpg.
            const QString image = QString("qrc:/img/%1/ad_0%2.jpg").arg(dir).arg(i + 1);
            QCOMPARE(ad.value("imageSource").toString(), image);
            QCOMPARE(ad.value("linkUrl").toString(), home + "appdoc/help_v2_1/" + folders[i]);
            // mid(3) drops "qrc" and leaves ":/img/…", the resource-path form QImageReader opens.
            QImageReader reader(image.mid(3));
            QCOMPARE(reader.format(), QByteArray("jpeg"));
            // Each banner must be at least twice as wide as it is tall.
            QVERIFY(reader.size().width() >= 2 * reader.size().height());
        }
    }

    // Util.systemExit ends the event loop, and with it the program.
    void systemExitEndsEventLoop() {
        // With a delay of 0, the call runs only once exec below has started the event loop, and
        // exec must then return 0.
        QTimer::singleShot(0, [] { Util::instance()->systemExit(); });
        // Guard: a loop that would not end fails instead of hanging.
        QTimer guard;
        guard.setSingleShot(true);
        // After 10 seconds the guard ends the loop with code 1, so the comparison fails instead of
        // waiting forever.
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(10000);
        QCOMPARE(QCoreApplication::exec(), 0);
    }
};

// Creates the application object, runs every private slot and exits with the result. The moc
// include supplies the meta-object for the class declared in this .cpp.
QTEST_MAIN(TestShell)
#include "tst_shell.moc"
