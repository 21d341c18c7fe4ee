// The data directory's verdict and what a start changes there: modes set
// only once the whole directory is found sound, never through a link nor on
// anything outside it; a path whose bytes are no text used as given; the
// program's own temporary files that a killed write left, removed by name;
// and the private files written beside the vault.

#include "compat/BaseFunctionTable.h"
#include "compat/PathBytes.h"
#include "compat/PrivateFile.h"
#include "envguard.h"
#include "services/DataDirectory.h"
#include "services/DatabaseFile.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Paths of the tests are bytes.
void makeFile(const QByteArray &path, mode_t mode, const QByteArray &content = "x") {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    QVERIFY2(fd >= 0, path.constData());
    QCOMPARE(::write(fd, content.constData(), size_t(content.size())), ssize_t(content.size()));
    ::close(fd);
    QCOMPARE(::chmod(path.constData(), mode), 0);
}

void makeDir(const QByteArray &path, mode_t mode) {
    QVERIFY2(::mkdir(path.constData(), 0700) == 0 || errno == EEXIST, path.constData());
    QCOMPARE(::chmod(path.constData(), mode), 0);
}

int modeOf(const QByteArray &path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

bool exists(const QByteArray &path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}

// The names in a directory, by bytes (QDir would name a path that is no
// text by another).
QList<QByteArray> namesIn(const QByteArray &path) {
    QList<QByteArray> names;
    if (DIR *dir = ::opendir(path.constData())) {
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray name = entry->d_name;
            if (name != "." && name != "..")
                names << name;
        }
        ::closedir(dir);
    }
    return names;
}

// Removes a directory tree, by bytes, when the scope ends.
struct TreeRemoval {
    QByteArray path;
    ~TreeRemoval() { remove(path); }
    static void remove(const QByteArray &path) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0)
            return;
        if (!S_ISDIR(st.st_mode)) {
            ::unlink(path.constData());
            return;
        }
        for (const QByteArray &name : namesIn(path))
            remove(path + "/" + name);
        ::rmdir(path.constData());
    }
};

// Every entry under top with its mode, for a comparison before and after.
QStringList modesUnder(const QByteArray &top) {
    QStringList out;
    QDirIterator it(QFile::decodeName(top), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    out << QStringLiteral(". %1").arg(modeOf(top), 0, 8);
    while (it.hasNext()) {
        const QString path = it.next();
        out << QStringLiteral("%1 %2").arg(path).arg(modeOf(QFile::encodeName(path)), 0, 8);
    }
    out.sort();
    return out;
}

const QByteArray kVaultMd5 = "b7003da4b5394f689f2f44ad8dd30893"; // MD5 of "ZovuduzuRez"

} // namespace

class TstDataDirectory : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    QByteArray m_top; // a directory of this test function's own

    // APPDATA at m_top/appdata; the data directory and its Databases.
    QByteArray appData() const { return m_top + "/appdata"; }
    QByteArray dataDir() const { return appData() + "/Ormel/Keyloft"; }
    QByteArray databases() const { return dataDir() + "/Databases"; }
    void makeDataDir(mode_t mode = 0700, mode_t databasesMode = 0700) {
        QVERIFY(QDir().mkpath(QFile::decodeName(databases())));
        QCOMPARE(::chmod(dataDir().constData(), mode), 0);
        QCOMPARE(::chmod(databases().constData(), databasesMode), 0);
    }

private slots:
    void initTestCase() {
        compat::ensureBaseFunctionTable();
        QVERIFY(m_tmp.isValid());
        // Directories above it that others may write would be refused.
        QCOMPARE(::chmod(QFile::encodeName(m_tmp.path()).constData(), 0700), 0);
    }

    void init() {
        static int n = 0;
        m_top = QFile::encodeName(m_tmp.path()) + "/t" + QByteArray::number(++n);
        QVERIFY(QDir().mkpath(QFile::decodeName(m_top)));
    }

    // Bytes read from the environment come back as they were, whether or
    // not they are text, through the wide characters the path helpers use.
    void pathBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("text");
        QTest::newRow("ASCII") << QByteArray("/home/klb/.local/share") << true;
        QTest::newRow("UTF-8") << QByteArray("/home/klb/Donn\xc3\xa9"
                                             "es")
                               << true;
        QTest::newRow("four-byte character") << QByteArray("/srv/\xf0\x9f\x94\x91") << true;
        QTest::newRow("Latin-1") << QByteArray("/home/klb/Donn\xe9"
                                               "es")
                                 << false;
        QTest::newRow("lone continuation") << QByteArray("/a\x80z") << false;
        QTest::newRow("overlong slash") << QByteArray("/a\xc0\xaf"
                                                      "b")
                                        << false;
        QTest::newRow("encoded surrogate") << QByteArray("/a\xed\xa0\x80") << false;
        QTest::newRow("cut short") << QByteArray("/a\xe6\x97") << false;
    }
    void pathBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, text);
        const QString path = compat::pathFromBytes(bytes);
        QCOMPARE(compat::pathBytes(path), bytes);
        QCOMPARE(compat::pathShown(path) == path, text);
        QCOMPARE(compat::pathShown(path).contains(QChar::ReplacementCharacter), !text);
        std::vector<wchar_t> wide(size_t(path.size()) + 1);
        compat::pathToWide(path, wide.data());
        QCOMPARE(compat::pathBytes(QString::fromWCharArray(wide.data(), -1)), bytes);
    }

    // An APPDATA in Latin-1 bytes under a UTF-8 locale: the directory made
    // and used is the one named by those bytes (reached through the
    // descriptor the program keeps on it), LocalStorage's file lands there,
    // and a refusal names those bytes.
    void pathThatIsNoText() {
        const QByteArray appdata = m_top + "/Donn\xe9"
                                           "es";
        const TreeRemoval removal{appdata};
        makeDir(appdata, 0700);
        EnvGuard a("APPDATA", appdata);
        QString error;
        const QString path = DataDirectory::offlineStoragePath(&error);
        QVERIFY2(!path.isEmpty(), qPrintable(error));
        QVERIFY2(path.startsWith(QLatin1String("/proc/self/fd/")), qPrintable(path));
        const QByteArray real = appdata + "/Ormel/Keyloft";
        QCOMPARE(compat::pathBytes(DataDirectory::realPath(path)), real);
        QCOMPARE(compat::pathBytes(DataDirectory::realPath(path + "/Databases/x")),
                 real + "/Databases/x");
        QVERIFY(DataDirectory::shown(path).contains(QChar::ReplacementCharacter));
        QCOMPARE(modeOf(real), 0700);
        QCOMPARE(modeOf(real + "/Databases"), 0700);
        QVERIFY(!exists(m_top + "/Donn\xef\xbf\xbd"
                                "es"));
        // Nothing made under any other spelling: the one directory there is
        // the given one, and what was made in it is named as asked.
        QCOMPARE(namesIn(m_top), QList<QByteArray>{"Donn\xe9"
                                                   "es"});
        QCOMPARE(namesIn(appdata), QList<QByteArray>{"Ormel"});
        QCOMPARE(namesIn(appdata + "/Ormel"), QList<QByteArray>{"Keyloft"});

        // What Qt and SQLite open under the path is there.
        const QString file = DatabaseFile::named(path, QStringLiteral("ZovuduzuRez")).sqlitePath();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "nontext");
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t(x)")));
            db.close();
        }
        QSqlDatabase::removeDatabase("nontext");
        QVERIFY(exists(real + "/Databases/" + kVaultMd5 + ".sqlite"));

        // A refusal names the directory by its bytes.
        const QByteArray open = m_top + "/Ouvert\xe9";
        const TreeRemoval openRemoval{open};
        makeDir(open, 0777);
        EnvGuard b("APPDATA", open);
        QVERIFY(DataDirectory::offlineStoragePath(&error).isEmpty());
        QVERIFY2(compat::pathBytes(error).contains(open + " may be written by group or others"),
                 compat::pathBytes(error).constData());
        QCOMPARE(namesIn(open), QList<QByteArray>());
    }

    // Links and other names in and at Databases: what they lead to outside
    // the data directory keeps its mode; what others could change there is
    // refused.
    void nothingOutsideChanged_data() {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("vault file a link to the user's file") << "linked file"
                                                              << "";
        QTest::newRow("links at the names of kept copies") << "copy links"
                                                           << "";
        QTest::newRow("vault file with a second name elsewhere") << "hard link"
                                                                 << "";
        QTest::newRow("Databases a link to the user's directory") << "linked databases"
                                                                  << "";
        QTest::newRow("Databases a link to an open directory")
            << "linked open databases"
            << "may be written by group or others (mode 0777)";
        QTest::newRow("vault file a link into an open directory")
            << "file in open directory"
            << "may be written by group or others (mode 0777)";
    }
    void nothingOutsideChanged() {
        QFETCH(QString, setUp);
        QFETCH(QString, refusal);
        const QByteArray outside = m_top + "/outside";
        makeDir(outside, 0755);
        const QByteArray file = outside + "/mine.sqlite";
        makeFile(file, 0644);
        const QByteArray vault = databases() + "/" + kVaultMd5 + ".sqlite";
        if (setUp == "linked databases" || setUp == "linked open databases") {
            QVERIFY(QDir().mkpath(QFile::decodeName(dataDir())));
            QCOMPARE(::chmod(outside.constData(), setUp == "linked databases" ? 0750 : 0777), 0);
            QCOMPARE(::symlink(outside.constData(), databases().constData()), 0);
        } else {
            makeDataDir();
            if (setUp == "linked file") {
                QCOMPARE(::symlink(file.constData(), vault.constData()), 0);
            } else if (setUp == "copy links") {
                for (int n = 1; n <= 40; ++n) {
                    const QByteArray copy = databases() + "/" + kVaultMd5 +
                                            ".flagged-20240101-120000" +
                                            (n > 1 ? "-" + QByteArray::number(n) : "") + ".sqlite";
                    QCOMPARE(::symlink(file.constData(), copy.constData()), 0);
                }
            } else if (setUp == "hard link") {
                QCOMPARE(::link(file.constData(), vault.constData()), 0);
            } else if (setUp == "file in open directory") {
                QCOMPARE(::chmod(outside.constData(), 0777), 0);
                QCOMPARE(::symlink(file.constData(), vault.constData()), 0);
            }
        }
        const QStringList before = modesUnder(outside);
        EnvGuard a("APPDATA", appData());
        QString error;
        const QString path = DataDirectory::offlineStoragePath(&error);
        QCOMPARE(modesUnder(outside), before);
        if (!refusal.isEmpty()) {
            QVERIFY(path.isEmpty());
            QVERIFY2(error.contains(refusal), qPrintable(error));
            return;
        }
        QCOMPARE(path, QFile::decodeName(dataDir()));
        QCOMPARE(modeOf(dataDir()), 0700);
    }

    // Another user's file among the user's own in a data directory and
    // Databases that are open: the start is refused naming it, and every
    // mode there is as it was (the user's files were set to 0600, and the
    // directories to 0700, before the verdict was whole).
    void refusedStartChangesNothing() {
        if (geteuid() != 0)
            QSKIP("another user's file needs root");
        makeDataDir(0755, 0755);
        for (const char *name : {"a.sqlite", "b.ini", "c.sqlite", "y.sqlite"})
            makeFile(databases() + "/" + name, 0644);
        const QByteArray theirs = databases() + "/m.sqlite";
        makeFile(theirs, 0644);
        QCOMPARE(::chown(theirs.constData(), 4242, 4242), 0);
        const QStringList before = modesUnder(appData());
        EnvGuard a("APPDATA", appData());
        QString error;
        QVERIFY(DataDirectory::offlineStoragePath(&error).isEmpty());
        QVERIFY2(error.contains(QFile::decodeName(theirs) + " belongs to uid 4242"),
                 qPrintable(error));
        QCOMPARE(modesUnder(appData()), before);
    }

    // What a program killed while writing leaves under the program's own
    // temporary names goes at the next start, beside a vault file that is a
    // link too; every other name stays, links and directories included.
    void leftoversRemoved() {
        makeDataDir();
        const QByteArray outside = m_top + "/outside";
        makeDir(outside, 0700);
        const QByteArray cloudMd5 = "0123456789abcdef0123456789abcdef";
        QCOMPARE(::symlink((outside + "/synced.sqlite").constData(),
                           (databases() + "/" + cloudMd5 + ".sqlite").constData()),
                 0);
        const QList<QByteArray> removed = {
            databases() + "/" + kVaultMd5 + "~AbC123",
            databases() + "/" + kVaultMd5 + "~AbC123-journal",
            databases() + "/" + kVaultMd5 + ".flagged-20240101-120000~Xy12Zw",
            databases() + "/" + kVaultMd5 + ".flagged-20240101-120000-3~Xy12Zw",
            databases() + "/" + kVaultMd5 + ".sqlite.AbCdEf",
            databases() + "/" + kVaultMd5 + ".sqlite.AbCdEf-journal",
            databases() + "/" + kVaultMd5 + ".ini.QwErTy",
            dataDir() + "/device-id.AbC123",
            outside + "/synced~AbC123",
            outside + "/synced~AbC123-journal",
        };
        const QList<QByteArray> kept = {
            databases() + "/" + kVaultMd5 + ".sqlite",
            databases() + "/" + kVaultMd5 + ".ini",
            databases() + "/" + kVaultMd5 + ".flagged-20240101-120000.sqlite",
            databases() + "/" + kVaultMd5 + "~AbC12",
            databases() + "/" + kVaultMd5 + "~AbC1234",
            databases() + "/" + kVaultMd5 + ".ini.QwErT",
            databases() + "/notes.sqlite.AbCdEf",
            databases() + "/" + kVaultMd5.toUpper() + "~AbC123",
            dataDir() + "/device-id",
            dataDir() + "/device-id.AbC12",
            outside + "/synced.sqlite",
            outside + "/synced.sqlite.AbC123",
            outside + "/other~AbC123",
        };
        for (const QByteArray &path : removed + kept)
            makeFile(path, 0600);
        // A link and a directory at leftover names are no files of the
        // program's.
        const QByteArray link = databases() + "/" + kVaultMd5 + "~LnkLnk";
        QCOMPARE(::symlink((outside + "/other~AbC123").constData(), link.constData()), 0);
        const QByteArray dir = databases() + "/" + kVaultMd5 + "~DirDir";
        makeDir(dir, 0700);

        EnvGuard a("APPDATA", appData());
        QString error;
        QVERIFY2(!DataDirectory::offlineStoragePath(&error).isEmpty(), qPrintable(error));
        DataDirectory::removeLeftovers();
        for (const QByteArray &path : removed)
            QVERIFY2(!exists(path), path.constData());
        for (const QByteArray &path : kept + QList<QByteArray>{link, dir})
            QVERIFY2(exists(path), path.constData());
    }

    // The private files: a new file beside another as long as its name (so
    // a path SQLite opens has a rebuilt file SQLite opens), a copy that
    // takes its name only when whole and never over what stands there, and
    // the names isBesideOf tells.
    void privateFiles() {
        using namespace compat;
        const QString dir = QFile::decodeName(m_top);
        const QString vault = dir + "/" + QString::fromLatin1(kVaultMd5) + ".sqlite";
        QString error;
        const QString beside = PrivateFile::createBeside(vault, &error);
        QVERIFY2(!beside.isEmpty(), qPrintable(error));
        QCOMPARE(beside.size(), vault.size());
        QVERIFY(PrivateFile::isBesideOf(QFileInfo(beside).fileName(), QFileInfo(vault).fileName()));
        QVERIFY(PrivateFile::isBesideOf(QFileInfo(beside).fileName() + "-journal",
                                        QFileInfo(vault).fileName()));
        QVERIFY(!PrivateFile::isBesideOf(QFileInfo(vault).fileName(), QFileInfo(vault).fileName()));
        QCOMPARE(modeOf(QFile::encodeName(beside)), 0600);

        makeFile(QFile::encodeName(vault), 0644, "the vault");
        const QString copy = dir + "/copy.sqlite";
        QVERIFY2(PrivateFile::copyNew(vault, copy, &error), qPrintable(error));
        QFile c(copy);
        QVERIFY(c.open(QIODevice::ReadOnly));
        QCOMPARE(c.readAll(), QByteArray("the vault"));
        c.close();
        QCOMPARE(modeOf(QFile::encodeName(copy)), 0600);

        // Something at the name: it stays, and no part of the copy is left.
        const QStringList before = QDir(dir).entryList(QDir::Files);
        makeFile(QFile::encodeName(copy), 0600, "stood there");
        QVERIFY(!PrivateFile::copyNew(vault, copy, &error));
        QVERIFY2(error.contains(QLatin1String("File exists")), qPrintable(error));
        QVERIFY(c.open(QIODevice::ReadOnly));
        QCOMPARE(c.readAll(), QByteArray("stood there"));
        QCOMPARE(QDir(dir).entryList(QDir::Files), before);
    }
};

QTEST_GUILESS_MAIN(TstDataDirectory)
#include "tst_datadirectory.moc"
