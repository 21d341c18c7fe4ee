#include "services/DatabaseFile.h"

#include "compat/PathBytes.h"
#include "compat/PrivateFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// SQLite's primary result codes that tell why a file could not be read.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqlitePerm = 3;
constexpr int kSqliteAuth = 23;

// At most this many of the integrity check's findings go into the reason.
constexpr int kFindingsKept = 3;

DatabaseFile::Check checkFromError(const QSqlError &error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    if (!ok)
        return {DatabaseFile::State::Unreadable, text};
    if (code == kSqliteBusy || code == kSqliteLocked)
        return {DatabaseFile::State::InUse, text};
    if (code == kSqlitePerm || code == kSqliteAuth)
        return {DatabaseFile::State::Denied, text};
    return {DatabaseFile::State::Unreadable, text};
}

const char *const kIniKeys[] = {"Name", "Version", "Description", "EstimatedSize", "Driver"};

} // namespace

DatabaseFile::DatabaseFile(const QString &base) : m_base(base) {}

DatabaseFile DatabaseFile::named(const QString &offlineStoragePath, const QString &name) {
    const QByteArray md5 = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    return DatabaseFile(directory(offlineStoragePath) + QLatin1Char('/') +
                        QString::fromLatin1(md5.toHex()));
}

QString DatabaseFile::directory(const QString &offlineStoragePath) {
    return offlineStoragePath + QStringLiteral("/Databases");
}

QString DatabaseFile::pathTooLong() const {
    // SQLite refuses to open a file whose full path is longer than its file
    // system layer takes, and keeps a journal beside each file it writes.
    // The file a rebuild writes has a name as long as the database file's
    // (compat::PrivateFile::createBeside), and so has its journal; the copy
    // a rebuild keeps, a longer name, is written by the program itself,
    // which opens paths of up to 4,096 bytes.
    const sqlite3_vfs *vfs = sqlite3_vfs_find(nullptr);
    const int longest = (vfs ? vfs->mxPathname : 512) - int(sizeof("-journal") - 1);
    const int bytes = compat::pathBytes(sqlitePath()).size();
    if (bytes <= longest)
        return QString();
    return QStringLiteral("the database file %1 would have a path of %2 bytes, and SQLite "
                          "opens at most %3 with its journal beside: %4")
        .arg(sqlitePath(), QString::number(bytes), QString::number(longest),
             QString::fromLocal8Bit(std::strerror(ENAMETOOLONG)));
}

QString DatabaseFile::sqlitePath() const {
    return m_base + QStringLiteral(".sqlite");
}

QString DatabaseFile::iniPath() const {
    return m_base + QStringLiteral(".ini");
}

QString DatabaseFile::stateName(State state) {
    switch (state) {
    case State::Sound:
        return QStringLiteral("sound");
    case State::InUse:
        return QStringLiteral("inUse");
    case State::Denied:
        return QStringLiteral("denied");
    case State::Flagged:
        return QStringLiteral("flagged");
    case State::Unreadable:
        break;
    }
    return QStringLiteral("unreadable");
}

DatabaseFile::Check DatabaseFile::prepare(const QString &name, const QString &version,
                                          const QString &description, int estimatedSize,
                                          int busyTimeoutMs) const {
    // LocalStorage writes the settings file under a lock file beside it
    // (QSettings's "<ini>.lock"); one left by a program killed while writing
    // it, empty, would hold this start for half a minute before Qt took it
    // for stale. Only this program uses the data directory (it holds the
    // directory's lock) and LocalStorage has not opened this database yet,
    // so a lock found now is such a leftover.
    const QString iniLock = iniPath() + QStringLiteral(".lock");
    if (QFileInfo(iniLock).isSymLink() || QFileInfo(iniLock).isFile()) {
        if (!QFile::remove(iniLock))
            return {State::Unreadable,
                    QStringLiteral("the lock left beside the settings file cannot be removed: ") +
                        iniLock};
        qDebug().noquote() << "Removed the settings file's lock left by an earlier program:"
                           << iniLock;
    }
    if (!QFileInfo::exists(sqlitePath()) && !QFileInfo(sqlitePath()).isSymLink()) {
        // LocalStorage makes both files; it writes the settings file through
        // a link in its place, so a link there (meaningless without the
        // database) goes first.
        if (QFileInfo(iniPath()).isSymLink() && !QFile::remove(iniPath()))
            return {State::Unreadable,
                    QStringLiteral("the link in place of the settings file cannot be removed: ") +
                        iniPath()};
        return {};
    }
    const Check check = judge(busyTimeoutMs);
    const bool readable = check.state == State::Sound || check.state == State::Flagged;
    if (!readable || iniComplete(name, version))
        return check;
    const Check ini = writeIni(name, version, description, estimatedSize);
    return ini.state == State::Sound ? check : ini;
}

DatabaseFile::Check DatabaseFile::judge(int busyTimeoutMs) const {
    const QString path = sqlitePath();
    const QFileInfo info(path);
    if (!info.exists())
        return {State::Unreadable, QStringLiteral("a link to a file that does not exist")};
    if (!info.isFile())
        return {State::Unreadable, QStringLiteral("not a regular file")};
    const int fd = ::open(compat::pathBytes(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        const QString reason = QString::fromLocal8Bit(std::strerror(error));
        return {error == EACCES || error == EPERM ? State::Denied : State::Unreadable, reason};
    }
    ::close(fd);
    // An empty file is an empty database to SQLite: nothing is stored yet.
    if (info.size() == 0)
        return {};

    const QString connection = QStringLiteral("keyloft-check:") + m_base;
    Check check;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
        if (!db.open()) {
            check = checkFromError(db.lastError());
        } else {
            QSqlQuery query(db);
            if (!query.exec(QStringLiteral("PRAGMA quick_check"))) {
                check = checkFromError(query.lastError());
            } else {
                QStringList findings;
                while (query.next() && findings.size() < kFindingsKept)
                    findings << query.value(0).toString();
                query.finish();
                if (findings.isEmpty())
                    check = {State::Unreadable, QStringLiteral("the integrity check gave nothing")};
                else if (findings != QStringList{QStringLiteral("ok")})
                    check = judgeFlagged(connection, findings.join(QStringLiteral("; ")));
            }
            query.finish();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return check;
}

namespace {

// An SQL identifier, quoted.
QString quotedName(const QString &name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString systemError(const QString &what, int error) {
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

void removeFile(const QString &path) {
    if (!path.isEmpty())
        ::unlink(compat::pathBytes(path).constData());
}

// An SQL statement that must succeed; false with the error in *error.
bool exec(QSqlQuery &query, const QString &sql, QString *error) {
    if (query.exec(sql))
        return true;
    *error = sql.left(80) + QStringLiteral(": ") + query.lastError().text().trimmed();
    return false;
}

} // namespace

DatabaseFile::Check DatabaseFile::judgeFlagged(const QString &connection,
                                               const QString &found) const {
    // On one line (SQLite heads them "*** in database main ***" and a line
    // break).
    const QString findings = found.simplified();
    // What the check flags may be a blemish the rows never meet: the file
    // is judged by whether SQLite reads its tables, and by finding a row.
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                   "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")))
        return {State::Unreadable, findings};
    QStringList tables;
    while (query.next())
        tables << query.value(0).toString();
    query.finish();
    qint64 rows = 0;
    for (const QString &table : tables) {
        if (!query.exec(QStringLiteral("SELECT count(*) FROM ") + quotedName(table)) ||
            !query.next())
            return {State::Unreadable, findings};
        rows += query.value(0).toLongLong();
        query.finish();
    }
    return {rows > 0 ? State::Flagged : State::Unreadable, findings};
}

void DatabaseFile::closeLocalStorageConnection() const {
    // LocalStorage names its connection after the file (the MD5 of the
    // database's name), keeps it open for the run and opens it again when
    // it finds it closed.
    const QString name = QFileInfo(m_base).fileName();
    if (!QSqlDatabase::contains(name))
        return;
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (QFileInfo(db.databaseName()).absoluteFilePath() ==
        QFileInfo(sqlitePath()).absoluteFilePath())
        db.close();
}

QString DatabaseFile::copyAside(const QString &file, QString *error) const {
    // "<base>.flagged-<date>-<time>.sqlite", or with "-2", "-3", ... when
    // that is taken; written whole under another name before it has this
    // one.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString copy;
    for (int n = 1; copy.isEmpty() || QFileInfo::exists(copy) || QFileInfo(copy).isSymLink(); ++n) {
        copy = m_base + QStringLiteral(".flagged-") + stamp +
               (n > 1 ? QStringLiteral("-%1").arg(n) : QString()) + QStringLiteral(".sqlite");
    }
    return compat::PrivateFile::copyNew(file, copy, error) ? copy : QString();
}

namespace {

// A file as SQLite names it in a URI: every byte of its path kept (a path
// that is no text included) and the query given.
QString sqliteUri(const QString &path, const QString &query = QString()) {
    const QByteArray encoded = compat::pathBytes(path).toPercentEncoding("/");
    return QStringLiteral("file://") + QString::fromLatin1(encoded) +
           (query.isEmpty() ? QString() : QLatin1Char('?') + query);
}

} // namespace

QString DatabaseFile::writeRebuilt(const QString &file, int busyTimeoutMs, QString *error) const {
    const QString path = compat::PrivateFile::createBeside(file, error);
    if (path.isEmpty())
        return QString();

    const QString connection = QStringLiteral("keyloft-rebuild:") + m_base;
    bool whole = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(sqliteUri(path));
        db.setConnectOptions(
            QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(busyTimeoutMs));
        if (!db.open()) {
            *error = db.lastError().text().trimmed();
        } else {
            QSqlQuery query(db);
            // The flagged file is only read.
            whole = query.prepare(QStringLiteral("ATTACH DATABASE ? AS flagged"));
            query.addBindValue(sqliteUri(file, QStringLiteral("mode=ro")));
            whole = whole && query.exec();
            if (!whole)
                *error = QStringLiteral("cannot attach: ") + query.lastError().text().trimmed();
            whole = whole && exec(query, QStringLiteral("BEGIN"), error);

            // Tables and their rows first, then what is built on them.
            QList<QStringList> schema;
            whole =
                whole && exec(query,
                              QStringLiteral("SELECT type, name, sql FROM flagged.sqlite_master "
                                             "WHERE sql IS NOT NULL AND name NOT LIKE "
                                             "'sqlite\\_%' ESCAPE '\\' ORDER BY type != "
                                             "'table', rowid"),
                              error);
            while (whole && query.next())
                schema << QStringList{query.value(0).toString(), query.value(1).toString(),
                                      query.value(2).toString()};
            query.finish();
            for (const QStringList &object : schema) {
                whole = whole && exec(query, object.at(2), error);
                if (!whole || object.at(0) != QLatin1String("table"))
                    continue;
                const QString table = quotedName(object.at(1));
                whole =
                    exec(query,
                         QStringLiteral("INSERT INTO main.%1 SELECT * FROM flagged.%1").arg(table),
                         error);
                // As many rows as SQLite reads there.
                qint64 counts[2] = {-1, -2};
                for (int i = 0; whole && i < 2; ++i) {
                    whole =
                        exec(query,
                             QStringLiteral("SELECT count(*) FROM %1.%2")
                                 .arg(i == 0 ? QStringLiteral("main") : QStringLiteral("flagged"),
                                      table),
                             error) &&
                        query.next();
                    if (whole)
                        counts[i] = query.value(0).toLongLong();
                    query.finish();
                }
                if (whole && counts[0] != counts[1]) {
                    *error = QStringLiteral("rows of %1 not copied whole").arg(object.at(1));
                    whole = false;
                }
            }
            if (whole && exec(query, QStringLiteral("PRAGMA flagged.user_version"), error) &&
                query.next()) {
                const int version = query.value(0).toInt();
                query.finish();
                whole = exec(query, QStringLiteral("PRAGMA main.user_version = %1").arg(version),
                             error);
            }
            whole = whole && exec(query, QStringLiteral("COMMIT"), error);
            if (!whole)
                query.exec(QStringLiteral("ROLLBACK"));
            query.finish();
            query.exec(QStringLiteral("DETACH DATABASE flagged"));
            if (whole && exec(query, QStringLiteral("PRAGMA main.quick_check"), error)) {
                QStringList findings;
                while (query.next())
                    findings << query.value(0).toString();
                if (findings != QStringList{QStringLiteral("ok")}) {
                    *error = QStringLiteral("the rebuilt file is not whole: ") +
                             findings.join(QStringLiteral("; "));
                    whole = false;
                }
            } else {
                whole = false;
            }
            query.finish();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);

    // Its content on the disk before it takes the file's place.
    if (whole) {
        const int sync = ::open(compat::pathBytes(path).constData(), O_RDONLY | O_CLOEXEC);
        whole = sync >= 0 && ::fsync(sync) == 0;
        if (!whole)
            *error = systemError(QStringLiteral("cannot write ") + path, errno);
        if (sync >= 0)
            ::close(sync);
    }
    if (!whole) {
        removeFile(path);
        removeFile(path + QStringLiteral("-journal"));
        return QString();
    }
    return path;
}

QString DatabaseFile::fileItself(QString *error) const {
    const QFileInfo info(sqlitePath());
    if (!info.isSymLink()) {
        if (!info.isFile()) {
            *error = QStringLiteral("not a regular file: ") + sqlitePath();
            return QString();
        }
        return sqlitePath();
    }
    // A link (to the user's own file in a synced folder, say): the file it
    // names, every link on the way resolved.
    char resolved[PATH_MAX];
    if (!realpath(compat::pathBytes(sqlitePath()).constData(), resolved)) {
        *error = systemError(QStringLiteral("cannot follow the link ") + sqlitePath(), errno);
        return QString();
    }
    const QString file = compat::pathFromBytes(resolved);
    struct stat st {};
    if (lstat(resolved, &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = QStringLiteral("not a regular file: ") + file;
        return QString();
    }
    return file;
}

DatabaseFile::Rebuilt DatabaseFile::rebuild(int busyTimeoutMs, bool keepCopy) const {
    Rebuilt out;
    // The file itself is rebuilt: where the vault's name is a link, the new
    // file is made beside the file it names and takes that file's place;
    // the link stays.
    const QString file = fileItself(&out.error);
    if (file.isEmpty())
        return out;
    closeLocalStorageConnection();
    const QString copy = keepCopy ? copyAside(file, &out.error) : QString();
    if (keepCopy && copy.isEmpty())
        return out;
    const QString rebuilt = writeRebuilt(file, busyTimeoutMs, &out.error);
    if (rebuilt.isEmpty()) {
        removeFile(copy);
        return out;
    }
    // rename() puts the new file in place of the name, never through it.
    if (::rename(compat::pathBytes(rebuilt).constData(), compat::pathBytes(file).constData()) !=
        0) {
        out.error = systemError(QStringLiteral("cannot put the rebuilt file in place"), errno);
        removeFile(rebuilt);
        removeFile(copy);
        return out;
    }
    compat::PrivateFile::syncDirectoryOf(file);
    out.done = true;
    out.copyPath = copy;
    return out;
}

bool DatabaseFile::iniComplete(const QString &name, const QString &version) const {
    if (!QFileInfo::exists(iniPath()))
        return false;
    const QSettings ini(iniPath(), QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return false;
    for (const char *key : kIniKeys) {
        if (!ini.contains(QLatin1String(key)))
            return false;
    }
    return ini.value(QStringLiteral("Name")).toString() == name &&
           ini.value(QStringLiteral("Version")).toString() == version;
}

DatabaseFile::Check DatabaseFile::writeIni(const QString &name, const QString &version,
                                           const QString &description, int estimatedSize) const {
    // The text QSettings gives these plain values, keys in its order: the
    // settings file exactly as LocalStorage writes it for a new database.
    const QString text = QStringLiteral("[General]\nDescription=%1\nDriver=QSQLITE\n"
                                        "EstimatedSize=%2\nName=%3\nVersion=%4\n")
                             .arg(description, QString::number(estimatedSize), name, version);
    QString error;
    if (!compat::PrivateFile::replace(iniPath(), text.toUtf8(), &error))
        return {State::Unreadable,
                QStringLiteral("the settings file beside it cannot be written: ") + error};
    return {};
}
