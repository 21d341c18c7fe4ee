#include "compat/PrivateFile.h"

#include "compat/PathBytes.h"

#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace compat::PrivateFile {

namespace {

// mkostemp's six random characters.
constexpr int kRandomChars = 6;
// What createBeside puts in place of the end of a name: "~" and the six.
constexpr int kBesideSuffix = 1 + kRandomChars;

bool failed(QString *error, const QString &what, int code) {
    if (error)
        *error = QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(code)));
    return false;
}

bool writeAll(int fd, const char *data, qint64 left) {
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}

QString fileName(const QString &path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString directoryOf(const QString &path) {
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
}

// The part of a file name that createBeside keeps.
QString besideStem(const QString &name) {
    return name.size() > kBesideSuffix ? name.left(name.size() - kBesideSuffix) : name;
}

} // namespace

bool replace(const QString &path, const QByteArray &content, QString *error) {
    const QByteArray target = pathBytes(path);
    // mkostemp makes the file itself (O_EXCL), mode 0600: never a link's.
    QByteArray temporary = target + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return failed(error, QStringLiteral("cannot make a file beside %1").arg(path), errno);
    int code = 0;
    if (!writeAll(fd, content.constData(), content.size()) || ::fsync(fd) != 0)
        code = errno ? errno : EIO;
    if (::close(fd) != 0 && code == 0)
        code = errno;
    if (code == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        code = errno;
    if (code != 0) {
        ::unlink(temporary.constData());
        return failed(error, QStringLiteral("cannot write %1").arg(path), code);
    }
    // The new name lasts a crash too.
    syncDirectoryOf(path);
    return true;
}

bool copyNew(const QString &from, const QString &to, QString *error) {
    const int in = ::open(pathBytes(from).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0)
        return failed(error, QStringLiteral("cannot read %1").arg(from), errno);
    const QString temporary = createBeside(to, error);
    if (temporary.isEmpty()) {
        ::close(in);
        return false;
    }
    const QByteArray written = pathBytes(temporary);
    const int out = ::open(written.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    int failure = out < 0 ? errno : 0;
    std::vector<char> block(256 * 1024);
    while (failure == 0) {
        const ssize_t n = ::read(in, block.data(), block.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || (n > 0 && !writeAll(out, block.data(), n))) {
            failure = errno ? errno : EIO;
            break;
        }
        if (n == 0) {
            if (::fsync(out) != 0)
                failure = errno;
            break;
        }
    }
    ::close(in);
    if (out >= 0 && ::close(out) != 0 && failure == 0)
        failure = errno;
    if (failure != 0) {
        ::unlink(written.constData());
        return failed(error, QStringLiteral("cannot write %1").arg(to), failure);
    }
    // Whole and on the disk: now it may have the name.
    if (!renameNew(temporary, to)) {
        failure = errno;
        ::unlink(written.constData());
        return failed(error, QStringLiteral("cannot name the copy %1").arg(to), failure);
    }
    syncDirectoryOf(to);
    return true;
}

QString createBeside(const QString &path, QString *error) {
    const QString directory = directoryOf(path);
    QByteArray name = pathBytes(directory + QLatin1Char('/') + besideStem(fileName(path)) +
                                QStringLiteral("~XXXXXX"));
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        failed(error, QStringLiteral("cannot make a file beside %1").arg(path), errno);
        return QString();
    }
    ::close(fd);
    return pathFromBytes(name);
}

bool isBesideOf(const QString &name, const QString &target) {
    // mkostemp draws from letters and digits.
    const QRegularExpression form(QStringLiteral("^%1~[A-Za-z0-9]{%2}(-journal)?$")
                                      .arg(QRegularExpression::escape(besideStem(target)))
                                      .arg(kRandomChars));
    return form.match(name).hasMatch();
}

bool renameNew(const QString &from, const QString &to) {
    const QByteArray source = pathBytes(from);
    const QByteArray target = pathBytes(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a second name, which link() never puts
    // over another, then the first one goes.
    if (::link(source.constData(), target.constData()) != 0)
        return false;
    ::unlink(source.constData());
    return true;
}

void syncDirectoryOf(const QString &path) {
    const int dir =
        ::open(pathBytes(directoryOf(path)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace compat::PrivateFile
