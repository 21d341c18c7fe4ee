#include "services/PrivateFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace PrivateFile {

namespace {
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
} // namespace

bool replace(const QString &path, const QByteArray &content, QString *error) {
    const QByteArray target = QFile::encodeName(path);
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
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0)
        return failed(error, QStringLiteral("cannot read %1").arg(from), errno);
    const QByteArray target = QFile::encodeName(to);
    const int out =
        ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) {
        const int failure = errno;
        ::close(in);
        return failed(error, QStringLiteral("cannot make %1").arg(to), failure);
    }
    int failure = 0;
    std::vector<char> block(256 * 1024);
    for (;;) {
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
    if (::close(out) != 0 && failure == 0)
        failure = errno;
    if (failure != 0) {
        ::unlink(target.constData());
        return failed(error, QStringLiteral("cannot write %1").arg(to), failure);
    }
    return true;
}

QString createBeside(const QString &path, QString *error) {
    QByteArray name = QFile::encodeName(path) + ".XXXXXX";
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        failed(error, QStringLiteral("cannot make a file beside %1").arg(path), errno);
        return QString();
    }
    ::close(fd);
    return QFile::decodeName(name);
}

void syncDirectoryOf(const QString &path) {
    const int dir = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace PrivateFile
