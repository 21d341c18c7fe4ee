#include "services/DataDirectory.h"

#include "compat/BaseFunctionTable.h"
#include "compat/WinApi.h"
#include "services/DatabaseFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace DataDirectory {

namespace {

QString systemText(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

QString fail(QString *error, const QString &why) {
    if (error)
        *error = why;
    return QString();
}

QByteArray native(const QString &path) {
    return QFile::encodeName(path);
}

QString modeText(mode_t mode) {
    return QStringLiteral("%1").arg(mode & 07777, 4, 8, QLatin1Char('0'));
}

// The path with every link resolved; empty (errno set) when it does not
// exist.
QString resolved(const QString &path) {
    char buffer[PATH_MAX];
    if (!realpath(native(path).constData(), buffer))
        return QString();
    return QFile::decodeName(buffer);
}

// Why directory (resolved) lets another user change what lies in it: a
// directory above the data directory must belong to the user or to root, and
// only a sticky one (where nobody may move another's entries) may be written
// by group or others. Empty when it does not.
QString othersMayChange(const QString &directory, const struct stat &st) {
    if (st.st_uid != geteuid() && st.st_uid != 0)
        return QStringLiteral("%1 belongs to uid %2").arg(directory).arg(st.st_uid);
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) && !(st.st_mode & S_ISVTX))
        return QStringLiteral("%1 may be written by group or others (mode %2)")
            .arg(directory, modeText(st.st_mode));
    return QString();
}

// Checks directory (resolved) and every directory above it.
QString checkFromHereUp(QString directory) {
    for (;;) {
        struct stat st {};
        if (stat(native(directory).constData(), &st) != 0)
            return QStringLiteral("%1: %2").arg(directory, systemText(errno));
        const QString why = othersMayChange(directory, st);
        if (!why.isEmpty())
            return why;
        if (directory == QLatin1String("/"))
            return QString();
        directory = QFileInfo(directory).path();
    }
}

// A directory of the user's own (made with 0700 when missing): it must belong
// to the effective user, and it is set to 0700. What a read-only medium keeps
// from being set is let be unless it lets others write. Empty when it is so.
QString makePrivate(const QString &directory) {
    const QByteArray path = native(directory);
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return QStringLiteral("cannot make %1: %2").arg(directory, systemText(errno));
    struct stat st {};
    if (stat(path.constData(), &st) != 0)
        return QStringLiteral("%1: %2").arg(directory, systemText(errno));
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("%1 is not a directory").arg(directory);
    if (st.st_uid != geteuid())
        return QStringLiteral("%1 belongs to uid %2, not to this user (uid %3)")
            .arg(directory)
            .arg(st.st_uid)
            .arg(geteuid());
    if ((st.st_mode & 07777) != 0700 && chmod(path.constData(), 0700) != 0) {
        const int code = errno;
        if (st.st_mode & (S_IWGRP | S_IWOTH))
            return QStringLiteral("%1 may be written by group or others (mode %2) and cannot "
                                  "be made private: %3")
                .arg(directory, modeText(st.st_mode), systemText(code));
        qWarning("Cannot make %s private: %s", path.constData(), std::strerror(code));
    }
    if (access(path.constData(), R_OK | X_OK) != 0)
        return QStringLiteral("cannot use %1: %2").arg(directory, systemText(errno));
    return QString();
}

// The files LocalStorage keeps in directory must be the user's; each is set
// to 0600. Sets holdsDatabase when a database file is among them.
QString checkFiles(const QString &directory, bool *holdsDatabase) {
    DIR *dir = opendir(native(directory).constData());
    if (!dir)
        return QStringLiteral("cannot read %1: %2").arg(directory, systemText(errno));
    QString why;
    while (const dirent *entry = readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        const QString file = directory + QLatin1Char('/') + name;
        struct stat st {};
        if (stat(native(file).constData(), &st) != 0)
            continue; // a dangling link: SQLite and the checks at load say more
        if (st.st_uid != geteuid()) {
            why = QStringLiteral("%1 belongs to uid %2, not to this user (uid %3)")
                      .arg(file)
                      .arg(st.st_uid)
                      .arg(geteuid());
            break;
        }
        if (name.endsWith(QLatin1String(".sqlite")))
            *holdsDatabase = true;
        if (S_ISREG(st.st_mode) && (st.st_mode & 077) &&
            chmod(native(file).constData(), 0600) != 0) {
            const int code = errno;
            if (st.st_mode & (S_IWGRP | S_IWOTH)) {
                why = QStringLiteral("%1 may be written by group or others (mode %2) and "
                                     "cannot be made private: %3")
                          .arg(file, modeText(st.st_mode), systemText(code));
                break;
            }
            qWarning("Cannot make %s private: %s", native(file).constData(), std::strerror(code));
        }
    }
    closedir(dir);
    return why;
}

// Makes every missing directory of path, the user's alone (0700), once the
// directories that exist above them are found safe; returns why not.
QString makeLevels(const QString &path) {
    QStringList missing;
    QString existing = path;
    while (!QFileInfo::exists(existing)) {
        if (QFileInfo(existing).isSymLink())
            return QStringLiteral("%1 is a link to nothing").arg(existing);
        missing.prepend(existing);
        existing = QFileInfo(existing).path();
    }
    const QString base = resolved(existing);
    if (base.isEmpty())
        return QStringLiteral("%1: %2").arg(existing, systemText(errno));
    if (!missing.isEmpty()) {
        const QString why = checkFromHereUp(base);
        if (!why.isEmpty())
            return why;
    }
    for (const QString &level : qAsConst(missing)) {
        if (mkdir(native(level).constData(), 0700) != 0 && errno != EEXIST)
            return QStringLiteral("cannot make %1: %2").arg(level, systemText(errno));
    }
    return QString();
}

} // namespace

QString offlineStoragePath(QString *error) {
    compat::ensureBaseFunctionTable();
    std::vector<wchar_t> buffer(compat::kJoinPathCapacity, L'\0');
    const unsigned long n = compat::ExpandEnvironmentStringsW(
        L"%APPDATA%", buffer.data(), static_cast<unsigned long>(buffer.size()));
    const QString from =
        qEnvironmentVariableIsEmpty("APPDATA") ? QStringLiteral("HOME") : QStringLiteral("APPDATA");
    if (n == 0)
        return fail(error, QStringLiteral("no application-data directory (APPDATA, "
                                          "XDG_DATA_HOME or HOME) could be found"));
    if (n > buffer.size())
        return fail(error, QStringLiteral("the application-data directory (from %1) is %2 "
                                          "characters long: %3")
                               .arg(from, QString::number(n - 1), systemText(ENAMETOOLONG)));
    // A relative base would put the vault under whatever directory the
    // program was started from, a different one at each start. (A relative
    // XDG_DATA_HOME is already passed over as the XDG rules ask.)
    const QString base = QString::fromWCharArray(buffer.data(), -1);
    if (!QDir::isAbsolutePath(base))
        return fail(error, QStringLiteral("the application-data directory \"%1\" (from %2) "
                                          "is not an absolute path")
                               .arg(base, from));
    auto joinPath = compat::baseFunction<compat::JoinPathFn>(compat::kSlotJoinPath);
    if (!joinPath)
        return fail(error, QStringLiteral("the path helper is missing"));
    joinPath(buffer.data(), L"Ormel\\Keyloft", buffer.data());
    const QString path = QString::fromWCharArray(buffer.data(), -1);
    if (path.isEmpty())
        return fail(error, QStringLiteral("the data directory under %1 (from %2): %3")
                               .arg(base, from, systemText(ENAMETOOLONG)));

    // The program asks for the directory at start and again whenever a
    // store opens; once vetted it is not vetted again for the run.
    static QString vettedFor;
    static QString vetted;
    if (path == vettedFor)
        return vetted;

    // The vault file, and the journal SQLite keeps beside it while it writes,
    // must have paths SQLite opens: looked at before anything is made, and
    // again once links are resolved.
    auto tooLong = [](const QString &directory) {
        const QString file = DatabaseFile::named(directory, QStringLiteral("vault")).sqlitePath();
        const int bytes = native(file).size();
        if (bytes <= DatabaseFile::longestPathBytes())
            return QString();
        return QStringLiteral("the vault file %1 would have a path of %2 bytes, and SQLite "
                              "opens at most %3 with its journal beside: %4")
            .arg(file, QString::number(bytes), QString::number(DatabaseFile::longestPathBytes()),
                 systemText(ENAMETOOLONG));
    };
    QString why = tooLong(path);
    if (why.isEmpty())
        why = makeLevels(path);
    if (!why.isEmpty())
        return fail(error, why);
    // From here on the directory is named by its resolved path, so that a
    // link changed later cannot lead the vault elsewhere.
    const QString directory = resolved(path);
    if (directory.isEmpty())
        return fail(error, QStringLiteral("%1: %2").arg(path, systemText(errno)));
    why = checkFromHereUp(QFileInfo(directory).path());
    if (why.isEmpty())
        why = makePrivate(directory);
    if (why.isEmpty())
        why = tooLong(directory);
    if (!why.isEmpty())
        return fail(error, why);

    const QString databases = DatabaseFile::directory(directory);
    why = makePrivate(databases);
    bool holdsDatabase = false;
    if (why.isEmpty())
        why = checkFiles(databases, &holdsDatabase);
    if (!why.isEmpty())
        return fail(error, why);
    // A vault on a read-only medium is still read; with none there, nothing
    // could ever be kept.
    if (access(native(databases).constData(), W_OK) != 0) {
        const int code = errno;
        if (!holdsDatabase)
            return fail(error,
                        QStringLiteral("cannot write in %1: %2").arg(databases, systemText(code)));
        qWarning("Cannot write in %s: %s; the vault is only read.", native(databases).constData(),
                 std::strerror(code));
    }
    vettedFor = path;
    vetted = directory;
    return directory;
}

} // namespace DataDirectory
