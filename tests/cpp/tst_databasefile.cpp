// The judgement of a LocalStorage database's files before they are opened:
// missing, empty and sound files with and without their settings file,
// files SQLite cannot read or finds damaged, files whose blemish SQLite's
// check flags while their rows read (and their rebuild), and a file another
// process holds locked.

#include "services/DatabaseFile.h"
#include "testlimits.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {

const QString kName = QStringLiteral("ZovuduzuRez");
const QString kVersion = QStringLiteral("1.0");
constexpr int kSize = 1000000;
constexpr int kBusyTimeoutMs = 300;

QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

// A vault table with one row larger than a page, as the store writes it;
// with keptRow, a second table holding a row of 'y' kept aside.
void makeDatabase(const QString &path, bool keptRow = false) {
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(
            q.exec(QStringLiteral("CREATE TABLE pwddata(content TEXT, date TEXT, wrapkey TEXT)")));
        QVERIFY(q.prepare(QStringLiteral("INSERT INTO pwddata VALUES(?, ?, ?)")));
        q.addBindValue(QString(20000, QLatin1Char('x')));
        q.addBindValue(QStringLiteral("2026-12-11 10:00:00"));
        q.addBindValue(QStringLiteral("yes"));
        QVERIFY(q.exec());
        if (keptRow) {
            QVERIFY(q.exec(QStringLiteral(
                "CREATE TABLE pwddata_unreadable(content TEXT, date TEXT, wrapkey TEXT)")));
            QVERIFY(q.prepare(QStringLiteral("INSERT INTO pwddata_unreadable VALUES(?, ?, ?)")));
            q.addBindValue(QString(20000, QLatin1Char('y')));
            q.addBindValue(QStringLiteral("2020-01-01 00:00:00"));
            q.addBindValue(QStringLiteral("no"));
            QVERIFY(q.exec());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("make"));
}

// Every row of every table of the file, as text, read over a connection of
// its own; empty when SQLite does not read them all.
QStringList rowsOf(const QString &path) {
    QStringList rows;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rows"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            QStringList tables;
            q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                  "ORDER BY name"));
            while (q.next())
                tables << q.value(0).toString();
            for (const QString &table : tables) {
                if (!q.exec(QStringLiteral("SELECT * FROM ") + table)) {
                    rows = QStringList{QStringLiteral("unread")};
                    break;
                }
                while (q.next()) {
                    QStringList fields{table};
                    for (int i = 0; i < 3; ++i)
                        fields << q.value(i).toString();
                    rows << fields.join(QLatin1Char('|'));
                }
            }
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("rows"));
    return rows;
}

quint32 headerNumber(const QByteArray &b, int offset) {
    return quint32(quint8(b[offset])) << 24 | quint32(quint8(b[offset + 1])) << 16 |
           quint32(quint8(b[offset + 2])) << 8 | quint32(quint8(b[offset + 3]));
}

QByteArray withHeaderNumber(const QByteArray &b, int offset, quint32 value) {
    QByteArray c = b;
    for (int i = 0; i < 4; ++i)
        c[offset + i] = char((value >> (24 - 8 * i)) & 0xff);
    return c;
}

// Blemishes of the header that SQLite's check flags while every row still
// reads: one page more counted than the file's pages use (a page of zeros
// at its end), and one free page more counted than the free list holds.
QByteArray pageNobodyUses(const QByteArray &b) {
    return withHeaderNumber(b, 28, headerNumber(b, 28) + 1) + QByteArray(4096, '\0');
}

QByteArray freePageMissing(const QByteArray &b) {
    return withHeaderNumber(b, 36, headerNumber(b, 36) + 1);
}

// The overflow chain of the row of 'y' cut after its first page: the
// table reads its row count, not the row.
QByteArray keptRowCut(const QByteArray &b) {
    for (int page = 4096; page + 4096 <= b.size(); page += 4096) {
        if (b.mid(page + 4, 4092) == QByteArray(4092, 'y') && headerNumber(b, page) != 0)
            return withHeaderNumber(b, page, 0);
    }
    return QByteArray();
}

// The settings file LocalStorage writes for a new database.
QByteArray localStorageIni() {
    return "[General]\nDescription=ZovuduzuRez\nDriver=QSQLITE\nEstimatedSize=1000000\n"
           "Name=ZovuduzuRez\nVersion=1.0\n";
}

using Damage = std::function<QByteArray(const QByteArray &)>;

} // namespace

Q_DECLARE_METATYPE(Damage)

class TstDatabaseFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    DatabaseFile file() const { return DatabaseFile::named(m_dir.path(), kName); }
    DatabaseFile::Check prepare() const {
        return file().prepare(kName, kVersion, kName, kSize, kBusyTimeoutMs);
    }

private slots:
    void init() {
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path() + QStringLiteral("/Databases")));
    }

    void namedAsLocalStorageNamesIt() {
        const QString md5 = QString::fromLatin1(
            QCryptographicHash::hash(kName.toUtf8(), QCryptographicHash::Md5).toHex());
        QCOMPARE(file().sqlitePath(), m_dir.path() + "/Databases/" + md5 + ".sqlite");
        QCOMPARE(file().iniPath(), m_dir.path() + "/Databases/" + md5 + ".ini");
    }

    // Files a start can meet, what they are judged and what is left on disk.
    void judged_data() {
        QTest::addColumn<QString>("files");   // "", "empty" or "database"
        QTest::addColumn<QByteArray>("ini");  // the settings file; null: none
        QTest::addColumn<QVariant>("damage"); // Damage to the database file
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("error"); // a part of the reason
        QTest::addColumn<QByteArray>("iniAfter");

        const QByteArray none;
        const QVariant intact;
        const auto sound = int(DatabaseFile::State::Sound);
        const auto unreadable = int(DatabaseFile::State::Unreadable);
        const QByteArray noVersion = "[General]\nName=ZovuduzuRez\nDriver=QSQLITE\n";
        const QByteArray otherIni = "[General]\nDescription=ZovuduzuRez\nDriver=QSQLITE\n"
                                    "EstimatedSize=1000000\nName=ZovuduzuRez\nVersion=1.0\n"
                                    "Extra=kept\n";
        auto damage = [](Damage d) { return QVariant::fromValue(d); };

        QTest::newRow("no file yet") << "" << none << intact << sound << "" << none;
        QTest::newRow("an empty file, no settings file")
            << "empty" << none << intact << sound << "" << localStorageIni();
        QTest::newRow("a vault, no settings file")
            << "database" << none << intact << sound << "" << localStorageIni();
        QTest::newRow("a vault, settings file without its version")
            << "database" << noVersion << intact << sound << "" << localStorageIni();
        QTest::newRow("a vault, settings file empty")
            << "database" << QByteArray("") << intact << sound << "" << localStorageIni();
        QTest::newRow("a vault and its settings file, left as they are")
            << "database" << otherIni << intact << sound << "" << otherIni;
        QTest::newRow("cut in half") << "database" << none << damage([](const QByteArray &b) {
            return b.left(b.size() / 2);
        }) << unreadable << "" << none;
        QTest::newRow("not a database")
            << "database" << localStorageIni()
            << damage([](const QByteArray &b) { return QByteArray(b.size(), 'G'); }) << unreadable
            << "not a database" << localStorageIni();
        // The vault table's root page then lists no row: SQLite reads an
        // empty table, the integrity check sees the pages no table holds.
        QTest::newRow("vault table's cell count zeroed")
            << "database" << none << damage([](const QByteArray &b) {
                   QByteArray c = b;
                   c[4096 + 3] = 0;
                   c[4096 + 4] = 0;
                   return c;
               })
            << unreadable << "never used" << none;
        // Flagged, but the row reads: judged so, the file untouched, and
        // the settings file back for LocalStorage to read it.
        const auto flagged = int(DatabaseFile::State::Flagged);
        QTest::newRow("a page nobody uses") << "database" << none << damage(pageNobodyUses)
                                            << flagged << "is never used" << localStorageIni();
        QTest::newRow("a free page missing")
            << "database" << localStorageIni() << damage(freePageMissing) << flagged
            << "Main freelist: size is 0 but should be 1" << localStorageIni();
    }

    void judged() {
        QFETCH(QString, files);
        QFETCH(QByteArray, ini);
        QFETCH(QVariant, damage);
        QFETCH(int, state);
        QFETCH(QString, error);
        QFETCH(QByteArray, iniAfter);

        const DatabaseFile f = file();
        if (files == QLatin1String("empty"))
            writeAll(f.sqlitePath(), QByteArray());
        else if (files == QLatin1String("database"))
            makeDatabase(f.sqlitePath());
        if (damage.isValid())
            writeAll(f.sqlitePath(), damage.value<Damage>()(readAll(f.sqlitePath())));
        if (!ini.isNull())
            writeAll(f.iniPath(), ini);
        const QByteArray before = readAll(f.sqlitePath());

        const DatabaseFile::Check check = prepare();
        QCOMPARE(int(check.state), state);
        QVERIFY2(check.error.contains(error), qPrintable(check.error));
        QCOMPARE(check.error.isEmpty(), state == int(DatabaseFile::State::Sound));
        QCOMPARE(readAll(f.sqlitePath()), before);
        QCOMPARE(QFile::exists(f.sqlitePath()), !files.isEmpty());
        QCOMPARE(readAll(f.iniPath()), iniAfter.isNull() ? QByteArray() : iniAfter);
        QCOMPARE(QFile::exists(f.iniPath()), !iniAfter.isNull());
        // Nothing else is left beside them (no journal, no lock file).
        QStringList names = QDir(m_dir.path() + "/Databases").entryList(QDir::Files);
        names.removeAll(QFileInfo(f.sqlitePath()).fileName());
        names.removeAll(QFileInfo(f.iniPath()).fileName());
        QCOMPARE(names, QStringList());

        // What is restored is what LocalStorage expects.
        if (!iniAfter.isNull()) {
            const QSettings s(f.iniPath(), QSettings::IniFormat);
            QCOMPARE(s.value("Version").toString(), kVersion);
        }
    }

    // A flagged file is rebuilt: a copy of it kept beside it, byte for
    // byte, the file replaced by one SQLite finds whole with the same rows,
    // both private; the settings file as it was. The zeroed table page is
    // no flagged file: its vault row does not read.
    void flaggedRebuilt_data() {
        QTest::addColumn<QVariant>("damage");
        QTest::addColumn<bool>("keepCopy");
        QTest::newRow("a page nobody uses") << QVariant::fromValue(Damage(pageNobodyUses)) << true;
        QTest::newRow("a free page missing")
            << QVariant::fromValue(Damage(freePageMissing)) << true;
        QTest::newRow("no copy asked for") << QVariant::fromValue(Damage(pageNobodyUses)) << false;
    }
    void flaggedRebuilt() {
        QFETCH(QVariant, damage);
        QFETCH(bool, keepCopy);
        const DatabaseFile f = file();
        makeDatabase(f.sqlitePath(), true);
        const QStringList rows = rowsOf(f.sqlitePath());
        QCOMPARE(rows.size(), 2);
        const QByteArray flagged = damage.value<Damage>()(readAll(f.sqlitePath()));
        writeAll(f.sqlitePath(), flagged);
        QCOMPARE(rowsOf(f.sqlitePath()), rows);
        QCOMPARE(prepare().state, DatabaseFile::State::Flagged);
        const QByteArray ini = readAll(f.iniPath());

        const DatabaseFile::Rebuilt rebuilt = f.rebuild(kBusyTimeoutMs, keepCopy);
        QVERIFY2(rebuilt.done, qPrintable(rebuilt.error));
        QCOMPARE(rebuilt.error, QString());
        const DatabaseFile::Check check = prepare();
        QCOMPARE(check.state, DatabaseFile::State::Sound);
        QCOMPARE(rowsOf(f.sqlitePath()), rows);
        QCOMPARE(readAll(f.iniPath()), ini);
        QCOMPARE(QFileInfo(f.sqlitePath()).permissions() & 0x0077, QFileDevice::Permissions());

        QStringList names = QDir(m_dir.path() + "/Databases").entryList(QDir::Files);
        names.removeAll(QFileInfo(f.sqlitePath()).fileName());
        names.removeAll(QFileInfo(f.iniPath()).fileName());
        if (!keepCopy) {
            QCOMPARE(rebuilt.copyPath, QString());
            QCOMPARE(names, QStringList());
            return;
        }
        QCOMPARE(names, QStringList{QFileInfo(rebuilt.copyPath).fileName()});
        QVERIFY2(QFileInfo(rebuilt.copyPath)
                     .fileName()
                     .startsWith(QFileInfo(f.sqlitePath()).completeBaseName() + ".flagged-"),
                 qPrintable(rebuilt.copyPath));
        QVERIFY(rebuilt.copyPath.endsWith(QLatin1String(".sqlite")));
        QCOMPARE(readAll(rebuilt.copyPath), flagged);
        QCOMPARE(QFileInfo(rebuilt.copyPath).permissions() & 0x0077, QFileDevice::Permissions());
    }

    // Where the vault file is kept (in Databases, a link there to the
    // user's own file elsewhere, a path of 500 bytes, and one of 504 bytes,
    // the longest at which SQLite opens it and its journal): SQLite's check
    // flags it, and it is rebuilt in place, beside the file itself, with
    // the rows it held; a link stays a link to the same file, and the copy
    // is kept in Databases. A path of 505 bytes, one longer than that
    // limit, is refused as too long.
    void rebuiltWhereItLies_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("a link to the user's file") << "link";
        QTest::newRow("a path of 500 bytes") << "500";
        QTest::newRow("a path of 504 bytes") << "504";
    }
    void rebuiltWhereItLies() {
        QFETCH(QString, where);
        QTemporaryDir top;
        QString base = top.path() + "/appdata";
        QString target;
        if (where == QLatin1String("link")) {
            target = top.path() + "/synced/vault.sqlite";
        } else {
            // The offline-storage path, grown to give the vault file the
            // length asked for ("/Databases/" and the file name: 50 bytes).
            const int wanted = where.toInt() - 50;
            while (base.toUtf8().size() < wanted)
                base += QLatin1Char('/') +
                        QString(qMin(100, wanted - base.toUtf8().size() - 1), QLatin1Char('d'));
        }
        const DatabaseFile f = DatabaseFile::named(base, kName);
        QVERIFY(QDir().mkpath(DatabaseFile::directory(base)));
        if (target.isEmpty()) {
            QCOMPARE(f.sqlitePath().toUtf8().size(), where.toInt());
            QCOMPARE(f.pathTooLong(), QString());
            target = f.sqlitePath();
        } else {
            QVERIFY(QDir().mkpath(QFileInfo(target).path()));
            QVERIFY(QFile::link(target, f.sqlitePath()));
        }
        makeDatabase(target, true);
        const QStringList rows = rowsOf(target);
        writeAll(target, pageNobodyUses(readAll(target)));
        QCOMPARE(f.prepare(kName, kVersion, kName, kSize, kBusyTimeoutMs).state,
                 DatabaseFile::State::Flagged);

        const DatabaseFile::Rebuilt rebuilt = f.rebuild(kBusyTimeoutMs);
        QVERIFY2(rebuilt.done, qPrintable(rebuilt.error));
        QCOMPARE(f.prepare(kName, kVersion, kName, kSize, kBusyTimeoutMs).state,
                 DatabaseFile::State::Sound);
        QCOMPARE(rowsOf(target), rows);
        QCOMPARE(QFileInfo(rebuilt.copyPath).path(), DatabaseFile::directory(base));
        if (target != f.sqlitePath()) {
            QCOMPARE(QFileInfo(f.sqlitePath()).symLinkTarget(), target);
            QCOMPARE(QDir(QFileInfo(target).path()).entryList(QDir::Files),
                     QStringList{QStringLiteral("vault.sqlite")});
        }

        // One byte more than the limit of that place.
        const QString longer = where == QLatin1String("504") ? base + QLatin1Char('e') : QString();
        if (!longer.isEmpty()) {
            const QString why = DatabaseFile::named(longer, kName).pathTooLong();
            QVERIFY2(why.contains(QLatin1String("File name too long")), qPrintable(why));
        }
    }

    // A flagged file of which SQLite does not read every row (the row kept
    // aside cut short) cannot be rebuilt whole: it is left as it was, and
    // nothing is left beside it.
    void rebuildRefusedLeavesFile() {
        const DatabaseFile f = file();
        makeDatabase(f.sqlitePath(), true);
        const QByteArray cut = keptRowCut(readAll(f.sqlitePath()));
        QVERIFY(!cut.isEmpty());
        writeAll(f.sqlitePath(), cut);
        QCOMPARE(prepare().state, DatabaseFile::State::Flagged);
        const DatabaseFile::Rebuilt rebuilt = f.rebuild(kBusyTimeoutMs);
        QVERIFY(!rebuilt.done);
        QVERIFY2(!rebuilt.error.isEmpty(), "no reason given");
        qInfo("refused: %s", qPrintable(rebuilt.error));
        QCOMPARE(rebuilt.copyPath, QString());
        QCOMPARE(readAll(f.sqlitePath()), cut);
        QCOMPARE(
            QDir(m_dir.path() + "/Databases").entryList(QDir::Files),
            (QStringList{QFileInfo(f.iniPath()).fileName(), QFileInfo(f.sqlitePath()).fileName()}));
    }

    // The settings file's lock that a program killed while LocalStorage
    // wrote the settings file leaves: removed before LocalStorage opens the
    // database, with or without the database file.
    void leftoverSettingsLock_data() {
        QTest::addColumn<bool>("withDatabase");
        QTest::newRow("no database yet") << false;
        QTest::newRow("sound database") << true;
    }
    void leftoverSettingsLock() {
        QFETCH(bool, withDatabase);
        if (withDatabase)
            makeDatabase(file().sqlitePath());
        const QString lock = file().iniPath() + ".lock";
        writeAll(lock, QByteArray());
        QCOMPARE(prepare().state, DatabaseFile::State::Sound);
        QVERIFY(!QFile::exists(lock));
    }

    void aDirectoryIsNoDatabase() {
        QVERIFY(QDir().mkpath(file().sqlitePath()));
        const DatabaseFile::Check check = prepare();
        QCOMPARE(check.state, DatabaseFile::State::Unreadable);
        QVERIFY(!QFile::exists(file().iniPath()));
    }

    // Another process (python3's sqlite3) holds the exclusive lock: the file
    // is in use, judged so after the busy wait, and sound once it is free.
    void heldByAnotherProgram() {
        makeDatabase(file().sqlitePath());
        QProcess holder;
        holder.start(QStringLiteral("python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sqlite3, sys\n"
                                     "db = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                     "db.execute('BEGIN EXCLUSIVE')\n"
                                     "print('locked', flush=True)\n"
                                     "sys.stdin.read()\n"
                                     "db.execute('ROLLBACK')\n"),
                      file().sqlitePath()});
        QVERIFY(holder.waitForStarted(waitLimit()));
        QVERIFY(holder.waitForReadyRead(waitLimit()));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("locked"));

        QElapsedTimer timer;
        timer.start();
        const DatabaseFile::Check check = prepare();
        QCOMPARE(check.state, DatabaseFile::State::InUse);
        QVERIFY2(check.error.contains(QLatin1String("locked")), qPrintable(check.error));
        QVERIFY(timer.elapsed() >= kBusyTimeoutMs - 50);
        QVERIFY(!QFile::exists(file().iniPath()));

        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(waitLimit()));
        QCOMPARE(prepare().state, DatabaseFile::State::Sound);
        QCOMPARE(readAll(file().iniPath()), localStorageIni());
    }
};

QTEST_GUILESS_MAIN(TstDatabaseFile)
#include "tst_databasefile.moc"
