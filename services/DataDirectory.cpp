#include "services/DataDirectory.h"

#include "compat/BaseFunctionTable.h"
#include "compat/PathBytes.h"
#include "compat/PrivateFile.h"
#include "compat/WinApi.h"
#include "services/DatabaseFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace DataDirectory {

namespace {

// The name under which the vault's store opens its LocalStorage database
// (js/db.js); the refusal of a path too long names that file.
const char kVaultDatabase[] = "ZovuduzuRez";
const char kDatabases[] = "Databases";

QString systemText(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

QString fail(QString *error, const QString &why) {
    if (error)
        *error = why;
    return QString();
}

// Paths are handled as bytes and named in messages with every byte kept.
QString named(const QByteArray &path) {
    return compat::pathFromBytes(path);
}

QString modeText(mode_t mode) {
    return QStringLiteral("%1").arg(mode & 07777, 4, 8, QLatin1Char('0'));
}

QByteArray parentOf(const QByteArray &path) {
    const int slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QByteArray childOf(const QByteArray &directory, const QByteArray &name) {
    return directory == "/" ? "/" + name : directory + '/' + name;
}

// The names in the directory at dirFd, "." and ".." left out; false (errno
// set) when it cannot be read.
bool namesIn(int dirFd, QList<QByteArray> *names) {
    const int fd = ::dup(dirFd);
    DIR *dir = fd >= 0 ? fdopendir(fd) : nullptr;
    if (!dir) {
        const int code = errno;
        if (fd >= 0)
            ::close(fd);
        errno = code;
        return false;
    }
    // The copy shares the descriptor's position: from the start.
    rewinddir(dir);
    while (const dirent *entry = readdir(dir)) {
        const QByteArray name = entry->d_name;
        if (name != "." && name != "..")
            *names << name;
    }
    closedir(dir);
    return true;
}

// The path with every link resolved; empty (errno set) when it does not
// exist.
QByteArray resolved(const QByteArray &path) {
    char buffer[PATH_MAX];
    if (!realpath(path.constData(), buffer))
        return QByteArray();
    return QByteArray(buffer);
}

QByteArray readSmallFile(const char *path) {
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
}

// Whether the program runs in a user namespace (a rootless container, a
// sandbox): its uid map is then not the identity map of the first
// namespace. There, files of users the namespace does not map, the host's
// root above all, show as owned by the overflow uid.
bool inUserNamespace() {
    static const bool inside = [] {
        const QByteArray map = readSmallFile("/proc/self/uid_map").simplified();
        return !map.isEmpty() && map != "0 0 4294967295";
    }();
    return inside;
}

uid_t overflowUid() {
    static const uid_t uid = [] {
        bool ok = false;
        const uint value = readSmallFile("/proc/sys/kernel/overflowuid").trimmed().toUInt(&ok);
        return ok ? uid_t(value) : uid_t(65534);
    }();
    return uid;
}

// An owner that stands above every user: root, and in a user namespace the
// overflow uid (from inside, the host's root cannot be told from other
// owners outside the namespace, and it is nearly always root). Outside a
// namespace the overflow uid is the real user nobody.
bool ownerAboveUsers(uid_t uid) {
    return uid == 0 || (inUserNamespace() && uid == overflowUid());
}

// Whether the group has no member but the effective user: the user belongs
// to it (as primary group or listed), the system's group database lists no
// one else, and no other user of the password database has it as primary
// group. Looked up once per group for the run.
bool groupIsTheUsersAlone(gid_t gid) {
    static QHash<gid_t, bool> known;
    const auto found = known.constFind(gid);
    if (found != known.constEnd())
        return found.value();
    bool alone = false;
    const uid_t me = geteuid();
    if (const passwd *pw = getpwuid(me)) {
        const QByteArray myName = pw->pw_name;
        bool member = pw->pw_gid == gid;
        QList<QByteArray> listed;
        if (const group *gr = getgrgid(gid)) {
            for (char **m = gr->gr_mem; *m; ++m)
                listed << QByteArray(*m);
            alone = true;
        }
        for (const QByteArray &name : qAsConst(listed)) {
            if (name == myName) {
                member = true;
                continue;
            }
            // Another name of the same uid is still the user.
            const passwd *other = getpwnam(name.constData());
            if (!other || other->pw_uid != me)
                alone = false;
        }
        alone = alone && member;
        if (alone) {
            setpwent();
            while (const passwd *other = getpwent()) {
                if (other->pw_gid == gid && other->pw_uid != me) {
                    alone = false;
                    break;
                }
            }
            endpwent();
        }
    }
    known.insert(gid, alone);
    return alone;
}

// Why directory (resolved) lets another user change what lies in it; empty
// when it does not.
QString othersMayChange(const QByteArray &directory, const struct stat &st) {
    if (st.st_uid != geteuid() && !ownerAboveUsers(st.st_uid))
        return QStringLiteral("%1 belongs to uid %2").arg(named(directory)).arg(st.st_uid);
    if (st.st_mode & S_ISVTX)
        return QString();
    if (st.st_mode & S_IWOTH)
        return QStringLiteral("%1 may be written by group or others (mode %2)")
            .arg(named(directory), modeText(st.st_mode));
    if ((st.st_mode & S_IWGRP) && !groupIsTheUsersAlone(st.st_gid))
        return QStringLiteral("%1 may be written by group or others (mode %2; group %3 has "
                              "other members than this user)")
            .arg(named(directory), modeText(st.st_mode))
            .arg(st.st_gid);
    return QString();
}

// Checks directory (resolved) and every directory above it.
QString checkFromHereUp(QByteArray directory) {
    for (;;) {
        struct stat st {};
        if (stat(directory.constData(), &st) != 0)
            return QStringLiteral("%1: %2").arg(named(directory), systemText(errno));
        const QString why = othersMayChange(directory, st);
        if (!why.isEmpty())
            return why;
        if (directory == "/")
            return QString();
        directory = parentOf(directory);
    }
}

// Whether the effective user may write in the directory (at dirFd, or path
// relative to it), or will once its owner, the user, has it at 0700.
QString writable(int dirFd, const char *path, const QByteArray &shownAs, uid_t owner) {
    if (faccessat(dirFd, path, W_OK | X_OK, AT_EACCESS) == 0)
        return QString();
    const int code = errno;
    if (code == EACCES && owner == geteuid())
        return QString();
    return QStringLiteral("cannot write in %1: %2").arg(named(shownAs), systemText(code));
}

QString notTheUsers(const QByteArray &path, uid_t owner) {
    return QStringLiteral("%1 belongs to uid %2, not to this user (uid %3)")
        .arg(named(path))
        .arg(owner)
        .arg(geteuid());
}

// A file in Databases whose mode is to be set: the user's regular file, with
// no other name.
struct PrivateEntry {
    QByteArray name;
    dev_t device;
    ino_t inode;
};

// What a start has found, and will make and change once all of it is found
// sound.
struct Verdict {
    QByteArray requested;      // the data directory as given
    QList<QByteArray> missing; // levels of it to make, outermost first
    QByteArray directory;      // resolved, when it exists
    int dirFd = -1;            // on directory
    bool dirToMode = false;    // set to 0700
    int dbFd = -1;             // on Databases, when it exists
    bool makeDatabases = false;
    bool dbToMode = false;           // set to 0700 (a directory of the data directory's own)
    std::vector<PrivateEntry> files; // set to 0600
    bool holdsDatabase = false;
    QString databasesReadOnly; // why Databases cannot be written, when it holds a database

    ~Verdict() {
        if (dbFd >= 0)
            ::close(dbFd);
        if (dirFd >= 0)
            ::close(dirFd);
    }
};

// Whether directory (at fd, its owner and mode in st) would have to be made
// private.
bool needsMode(const struct stat &st) {
    return (st.st_mode & 07777) != 0700;
}

// The files LocalStorage keeps in Databases (at dbFd) must be the user's. A
// link must lead to a file of the user's, and a database file a link names
// must lie where no other user can change it (its own mode is let be).
// Regular files readable by others are noted to be made private; a file with
// other names (hard links) keeps its mode, those names being elsewhere.
QString judgeFiles(Verdict &v, const QByteArray &databases, bool outside) {
    QList<QByteArray> names;
    if (!namesIn(v.dbFd, &names))
        return QStringLiteral("cannot read %1: %2").arg(named(databases), systemText(errno));
    for (const QByteArray &name : qAsConst(names)) {
        const QByteArray file = childOf(databases, name);
        struct stat st {};
        if (fstatat(v.dbFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // gone meanwhile
        const bool database = name.endsWith(".sqlite");
        if (S_ISLNK(st.st_mode)) {
            struct stat target {};
            if (fstatat(v.dbFd, name.constData(), &target, 0) != 0)
                continue; // a dangling link: SQLite and the checks at load say more
            if (target.st_uid != geteuid())
                return notTheUsers(file, target.st_uid);
            if (database) {
                v.holdsDatabase = true;
                const QByteArray real = resolved(file);
                const QString why =
                    real.isEmpty() ? QStringLiteral("%1: %2").arg(named(file), systemText(errno))
                                   : checkFromHereUp(parentOf(real));
                if (!why.isEmpty())
                    return why;
            }
            continue;
        }
        if (st.st_uid != geteuid())
            return notTheUsers(file, st.st_uid);
        if (database)
            v.holdsDatabase = true;
        if (!outside && S_ISREG(st.st_mode) && (st.st_mode & 077) && st.st_nlink == 1)
            v.files.push_back({name, st.st_dev, st.st_ino});
    }
    return QString();
}

// Databases in the data directory (at v.dirFd): missing (to be made), the
// data directory's own directory, or a link to a directory of the user's
// that no other user can change (its mode is let be: it lies elsewhere).
QString judgeDatabases(Verdict &v) {
    const QByteArray databases = childOf(v.directory, kDatabases);
    struct stat st {};
    if (fstatat(v.dirFd, kDatabases, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            return QStringLiteral("%1: %2").arg(named(databases), systemText(errno));
        v.makeDatabases = true;
        struct stat dir {};
        fstat(v.dirFd, &dir);
        return writable(v.dirFd, ".", v.directory, dir.st_uid);
    }
    bool outside = false;
    QByteArray opened = databases;
    if (S_ISLNK(st.st_mode)) {
        outside = true;
        opened = resolved(databases);
        if (opened.isEmpty())
            return QStringLiteral("%1: %2").arg(named(databases), systemText(errno));
        const QString why = checkFromHereUp(parentOf(opened));
        if (!why.isEmpty())
            return why;
        v.dbFd = ::open(opened.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    } else if (S_ISDIR(st.st_mode)) {
        v.dbFd = ::openat(v.dirFd, kDatabases, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    } else {
        return QStringLiteral("%1 is not a directory").arg(named(databases));
    }
    if (v.dbFd < 0)
        return QStringLiteral("cannot use %1: %2").arg(named(opened), systemText(errno));
    if (fstat(v.dbFd, &st) != 0)
        return QStringLiteral("%1: %2").arg(named(opened), systemText(errno));
    if (st.st_uid != geteuid())
        return notTheUsers(opened, st.st_uid);
    if (outside) {
        // Its mode is let be: no other user may change it as it is.
        if (const QString why = othersMayChange(opened, st); !why.isEmpty())
            return why;
    } else {
        v.dbToMode = needsMode(st);
    }
    QString why = judgeFiles(v, databases, outside);
    if (!why.isEmpty())
        return why;
    // A vault on a read-only medium is still read; with none there, nothing
    // could ever be kept.
    why = writable(v.dbFd, ".", opened, outside ? uid_t(-1) : st.st_uid);
    if (!why.isEmpty()) {
        if (!v.holdsDatabase)
            return why;
        v.databasesReadOnly = why;
    }
    return QString();
}

// The verdict on the data directory, made without changing anything.
QString judge(Verdict &v) {
    QByteArray existing = v.requested;
    for (;;) {
        struct stat st {};
        if (stat(existing.constData(), &st) == 0)
            break;
        const int code = errno;
        if (code != ENOENT)
            return QStringLiteral("%1: %2").arg(named(existing), systemText(code));
        if (lstat(existing.constData(), &st) == 0)
            return QStringLiteral("%1 is a link to nothing").arg(named(existing));
        v.missing.prepend(existing);
        existing = parentOf(existing);
    }
    if (!v.missing.isEmpty()) {
        const QByteArray base = resolved(existing);
        if (base.isEmpty())
            return QStringLiteral("%1: %2").arg(named(existing), systemText(errno));
        struct stat st {};
        if (stat(base.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            return QStringLiteral("%1 is not a directory").arg(named(existing));
        const QString why = checkFromHereUp(base);
        if (!why.isEmpty())
            return why;
        if (faccessat(AT_FDCWD, base.constData(), W_OK | X_OK, AT_EACCESS) != 0)
            return QStringLiteral("cannot make %1: %2")
                .arg(named(v.missing.first()), systemText(errno));
        // The directory as it will be named once made.
        const QByteArray made = base + v.requested.mid(existing.size());
        return DatabaseFile::named(named(made), QString::fromLatin1(kVaultDatabase)).pathTooLong();
    }
    // From here on the directory is named by its resolved path, so that a
    // link changed later cannot lead the vault elsewhere.
    v.directory = resolved(v.requested);
    if (v.directory.isEmpty())
        return QStringLiteral("%1: %2").arg(named(v.requested), systemText(errno));
    QString why = checkFromHereUp(parentOf(v.directory));
    if (!why.isEmpty())
        return why;
    v.dirFd = ::open(v.directory.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (v.dirFd < 0) {
        if (errno == ENOTDIR)
            return QStringLiteral("%1 is not a directory").arg(named(v.directory));
        return QStringLiteral("cannot use %1: %2").arg(named(v.directory), systemText(errno));
    }
    struct stat st {};
    if (fstat(v.dirFd, &st) != 0)
        return QStringLiteral("%1: %2").arg(named(v.directory), systemText(errno));
    if (st.st_uid != geteuid())
        return notTheUsers(v.directory, st.st_uid);
    v.dirToMode = needsMode(st);
    why =
        DatabaseFile::named(named(v.directory), QString::fromLatin1(kVaultDatabase)).pathTooLong();
    if (!why.isEmpty())
        return why;
    return judgeDatabases(v);
}

// Sets the directory (or file) at fd to mode. What a read-only medium keeps
// from being set is let be unless others or a group may write it.
QString setMode(int fd, const QByteArray &path, mode_t mode) {
    struct stat st {};
    if (fstat(fd, &st) != 0)
        return QStringLiteral("%1: %2").arg(named(path), systemText(errno));
    if ((st.st_mode & 07777) == mode || fchmod(fd, mode) == 0)
        return QString();
    const int code = errno;
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("%1 may be written by group or others (mode %2) and cannot be made "
                              "private: %3")
            .arg(named(path), modeText(st.st_mode), systemText(code));
    qWarning("Cannot make %s private: %s", qPrintable(compat::pathShown(named(path))),
             std::strerror(code));
    return QString();
}

// Makes and changes what the verdict found to make and change, none of it
// through a link.
QString apply(Verdict &v) {
    for (const QByteArray &level : qAsConst(v.missing)) {
        if (mkdir(level.constData(), 0700) != 0 && errno != EEXIST)
            return QStringLiteral("cannot make %1: %2").arg(named(level), systemText(errno));
    }
    if (v.dirFd < 0) {
        // Made just now, by this program.
        v.directory = resolved(v.requested);
        if (v.directory.isEmpty())
            return QStringLiteral("%1: %2").arg(named(v.requested), systemText(errno));
        v.dirFd = ::open(v.directory.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat st {};
        if (v.dirFd < 0 || fstat(v.dirFd, &st) != 0)
            return QStringLiteral("cannot use %1: %2").arg(named(v.directory), systemText(errno));
        if (st.st_uid != geteuid())
            return notTheUsers(v.directory, st.st_uid);
        v.dirToMode = needsMode(st);
        v.makeDatabases = true;
    }
    if (v.dirToMode) {
        const QString why = setMode(v.dirFd, v.directory, 0700);
        if (!why.isEmpty())
            return why;
    }
    const QByteArray databases = childOf(v.directory, kDatabases);
    if (v.makeDatabases) {
        if (mkdirat(v.dirFd, kDatabases, 0700) != 0 && errno != EEXIST)
            return QStringLiteral("cannot make %1: %2").arg(named(databases), systemText(errno));
        v.dbFd = ::openat(v.dirFd, kDatabases, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat st {};
        if (v.dbFd < 0 || fstat(v.dbFd, &st) != 0)
            return QStringLiteral("cannot use %1: %2").arg(named(databases), systemText(errno));
        if (st.st_uid != geteuid())
            return notTheUsers(databases, st.st_uid);
        v.dbToMode = needsMode(st);
    }
    if (v.dbToMode) {
        const QString why = setMode(v.dbFd, databases, 0700);
        if (!why.isEmpty())
            return why;
    }
    for (const PrivateEntry &entry : v.files) {
        const QByteArray file = childOf(databases, entry.name);
        const int fd = ::openat(v.dbFd, entry.name.constData(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue; // gone, or no longer a file of its own
        struct stat st {};
        QString why;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == entry.device &&
            st.st_ino == entry.inode && st.st_uid == geteuid() && st.st_nlink == 1)
            why = setMode(fd, file, st.st_mode & 0700);
        ::close(fd);
        if (!why.isEmpty())
            return why;
    }
    QString readOnly = v.databasesReadOnly;
    if (readOnly.isEmpty() && faccessat(v.dbFd, ".", W_OK | X_OK, AT_EACCESS) != 0) {
        readOnly =
            QStringLiteral("cannot write in %1: %2").arg(named(databases), systemText(errno));
        if (!v.holdsDatabase)
            return readOnly;
    }
    // A vault on a read-only medium is still read.
    if (!readOnly.isEmpty())
        qWarning("%s; the vault is only read.", qPrintable(compat::pathShown(readOnly)));
    return QString();
}

// The data directory this run vetted.
struct Vetted {
    QByteArray requested;
    QByteArray directory;
    int fd = -1;
    QString path; // as offlineStoragePath gives it
    bool throughDescriptor = false;
};

Vetted &vetted() {
    static Vetted v;
    return v;
}

// The prefix under which the vetted directory is named when its path is no
// text Qt and SQLite both turn back into its bytes.
QString descriptorPath(int fd) {
    return QStringLiteral("/proc/self/fd/%1").arg(fd);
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
    Vetted &kept = vetted();
    const QByteArray requested = compat::pathBytes(path);
    if (kept.fd >= 0 && requested == kept.requested)
        return kept.path;

    // The files of the vault must have paths they can be opened at: looked
    // at before anything is made, and again once links are resolved.
    QString why = DatabaseFile::named(path, QString::fromLatin1(kVaultDatabase)).pathTooLong();
    if (!why.isEmpty())
        return fail(error, why);
    Verdict v;
    v.requested = requested;
    why = judge(v);
    if (why.isEmpty())
        why = apply(v);
    if (!why.isEmpty())
        return fail(error, why);

    if (kept.fd >= 0)
        ::close(kept.fd);
    kept.requested = requested;
    kept.directory = v.directory;
    kept.fd = v.dirFd;
    v.dirFd = -1;
    // Qt opens files through QFile's encoding of a path and SQLite through
    // its UTF-8: a path whose bytes either would change is named through the
    // descriptor, which leads to the directory itself.
    const QString text = QFile::decodeName(kept.directory);
    kept.throughDescriptor =
        QFile::encodeName(text) != kept.directory || text.toUtf8() != kept.directory;
    kept.path = kept.throughDescriptor ? descriptorPath(kept.fd) : text;
    return kept.path;
}

QString realPath(const QString &path) {
    const Vetted &kept = vetted();
    if (kept.fd >= 0 && kept.throughDescriptor) {
        const QString prefix = descriptorPath(kept.fd);
        if (path == prefix || path.startsWith(prefix + QLatin1Char('/')))
            return named(kept.directory) + path.mid(prefix.size());
    }
    return path;
}

QString shown(const QString &path) {
    return compat::pathShown(realPath(path));
}

void removeLeftovers() {
    const Vetted &kept = vetted();
    if (kept.fd < 0)
        return;
    // mkostemp's and QSaveFile's six random letters and digits.
    static const QRegularExpression inDatabases(QStringLiteral(
        "^[0-9a-f]{32}(\\.flagged-[0-9]{8}-[0-9]{6}(-[0-9]+)?)?~[A-Za-z0-9]{6}(-journal)?$|"
        "^[0-9a-f]{32}\\.(sqlite|ini)\\.[A-Za-z0-9]{6}(-journal)?$"));
    static const QRegularExpression inDirectory(QStringLiteral("^device-id\\.[A-Za-z0-9]{6}$"));

    // Removes the names in the directory at dirFd that belong to the program
    // (matches), the user's regular files only.
    const auto sweep = [](int dirFd, const QByteArray &directory,
                          const std::function<bool(const QString &)> &matches) {
        QList<QByteArray> names;
        if (!namesIn(dirFd, &names))
            return;
        for (const QByteArray &name : qAsConst(names)) {
            if (!matches(named(name)))
                continue;
            struct stat st {};
            if (fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
                !S_ISREG(st.st_mode) || st.st_uid != geteuid())
                continue;
            if (unlinkat(dirFd, name.constData(), 0) == 0)
                qDebug().noquote() << "Removed a file an earlier program left unfinished:"
                                   << compat::pathShown(named(childOf(directory, name)));
        }
    };

    sweep(kept.fd, kept.directory,
          [](const QString &name) { return inDirectory.match(name).hasMatch(); });
    const QByteArray databases = childOf(kept.directory, kDatabases);
    const int dbFd = ::openat(kept.fd, kDatabases, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dbFd < 0)
        return;
    sweep(dbFd, databases, [](const QString &name) { return inDatabases.match(name).hasMatch(); });

    // A database file that is a link has its rebuilt file made beside the
    // file it names.
    QList<QByteArray> names;
    namesIn(dbFd, &names);
    for (const QByteArray &link : qAsConst(names)) {
        struct stat st {};
        if (!link.endsWith(".sqlite") ||
            fstatat(dbFd, link.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode))
            continue;
        const QByteArray target = resolved(childOf(databases, link));
        if (target.isEmpty() || stat(target.constData(), &st) != 0 || st.st_uid != geteuid())
            continue;
        const QByteArray directory = parentOf(target);
        const QString targetName = named(target.mid(target.lastIndexOf('/') + 1));
        const int fd = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            continue;
        sweep(fd, directory, [&targetName](const QString &name) {
            return compat::PrivateFile::isBesideOf(name, targetName);
        });
        ::close(fd);
    }
    ::close(dbFd);
}

} // namespace DataDirectory
