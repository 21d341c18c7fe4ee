#include "app/SingleInstance.h"

#include "compat/PathBytes.h"
#include "services/DataDirectory.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QWindow>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
const char kRaise[] = "raise\n";
// A socket that takes the connection takes the request at once; this only
// bounds a peer that hangs.
constexpr int kSocketTimeoutMs = 1000;
// How long a second start keeps asking a program that holds the lock but does
// not listen yet, and how often.
constexpr int kAnswerWaitMs = 5000;
constexpr int kRetryMs = 50;
// A socket address holds the path and its terminating zero.
constexpr int kMaxSocketPathBytes = int(sizeof(sockaddr_un::sun_path)) - 1;

QString systemText(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

int encodedLength(const QString &path) {
    return QFile::encodeName(path).size();
}

// The shared temporary directory: $TMPDIR when it is an absolute path (a
// relative one would follow the directory a start is made from), else /tmp.
QString temporaryDirectory() {
    const QString tmp = QDir::cleanPath(qEnvironmentVariable("TMPDIR"));
    return tmp.startsWith(QLatin1Char('/')) ? tmp : QStringLiteral("/tmp");
}

// Why directory is no place for the socket; empty when it is a directory
// itself (not a link to one), belongs to the effective user and has none of
// the mode bits in forbidden.
QString unfitDirectory(const QString &directory, mode_t forbidden) {
    struct stat st {};
    if (lstat(QFile::encodeName(directory).constData(), &st) != 0)
        return systemText(errno);
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("it is a symbolic link");
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("it is not a directory");
    if (st.st_uid != geteuid())
        return QStringLiteral("it belongs to uid %1").arg(st.st_uid);
    if (st.st_mode & forbidden)
        return QStringLiteral("its mode is %1").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    return QString();
}

// The socket's path in directory when directory is the user's alone and the
// path fits a socket address; empty otherwise.
QString socketIn(const QString &directory, const QString &name) {
    if (!unfitDirectory(directory, S_IWGRP | S_IWOTH).isEmpty())
        return QString();
    const QString path = directory + QLatin1Char('/') + name;
    return encodedLength(path) <= kMaxSocketPathBytes ? path : QString();
}
} // namespace

SingleInstance::SingleInstance(const QString &dataDirectory, QObject *parent)
    : QObject(parent), m_dataDirectory(dataDirectory) {
    connect(this, &SingleInstance::raiseRequested, this, &SingleInstance::raiseWindow);
}

SingleInstance::~SingleInstance() {
    m_servers.clear();
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

QString SingleInstance::socketName() const {
    // The directory itself, not the path it was reached by (a link, a bind
    // mount): its device and inode.
    struct stat st {};
    fstat(m_lockFd, &st);
    const QByteArray id =
        QByteArray::number(qulonglong(st.st_dev)) + ':' + QByteArray::number(qulonglong(st.st_ino));
    return QStringLiteral("keyloft-") +
           QString::fromLatin1(
               QCryptographicHash::hash(id, QCryptographicHash::Sha256).toHex().left(32));
}

QString SingleInstance::inDataDirectory(const QString &name) const {
    // Looked at through the lock's descriptor: the data directory may be
    // named by one ("/proc/self/fd/N").
    struct stat st {};
    if (fstat(m_lockFd, &st) != 0 || st.st_uid != geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)))
        return QString();
    const QString path = QDir::cleanPath(m_dataDirectory) + QLatin1Char('/') + name;
    return encodedLength(path) <= kMaxSocketPathBytes ? path : QString();
}

QStringList SingleInstance::socketPaths(Places places, QStringList *refused) const {
    const QString name = socketName();
    QStringList paths;
    const auto add = [&paths](const QString &path) {
        if (!path.isEmpty() && !paths.contains(path))
            paths << path;
    };
    if (places != Places::Fallback) {
        // A path is cleaned before it is looked at: lstat follows a link
        // named with a trailing slash.
        const QString runtime = QDir::cleanPath(qEnvironmentVariable("XDG_RUNTIME_DIR"));
        if (runtime.startsWith(QLatin1Char('/')))
            add(socketIn(runtime, name));
        // A start from another session (another XDG_RUNTIME_DIR, or none)
        // finds the program in the data directory, where it always listens
        // when the path fits, or where the system keeps the user's runtime
        // directory.
        if (places == Places::Asked)
            add(socketIn(QStringLiteral("/run/user/%1").arg(geteuid()), name));
        add(inDataDirectory(name));
    }
    if (places == Places::Own)
        return paths;

    // The temporary directory is shared: the user's directory there is made
    // private (only by a program that can listen nowhere else), and one
    // found there is used only when it is the user's own. A start that asks
    // looks under /tmp too, where a program without TMPDIR listens.
    QStringList temporary{temporaryDirectory()};
    if (places == Places::Asked && !temporary.contains(QStringLiteral("/tmp")))
        temporary << QStringLiteral("/tmp");
    for (const QString &tmp : qAsConst(temporary)) {
        const bool reported = tmp == temporary.first();
        const QString own = tmp + QStringLiteral("/keyloft-") + QString::number(geteuid());
        const QString ownPath = own + QLatin1Char('/') + name;
        if (encodedLength(ownPath) > kMaxSocketPathBytes) {
            if (reported)
                *refused << QStringLiteral("the socket path %1 is %2 bytes long, more than a "
                                           "socket address holds (%3)")
                                .arg(ownPath, QString::number(encodedLength(ownPath)),
                                     QString::number(kMaxSocketPathBytes));
            continue;
        }
        if (places == Places::Fallback && mkdir(QFile::encodeName(own).constData(), 0700) != 0 &&
            errno != EEXIST) {
            *refused << QStringLiteral("cannot make the socket directory %1: %2")
                            .arg(own, systemText(errno));
            continue;
        }
        const QString unfit = unfitDirectory(own, S_IRWXG | S_IRWXO);
        if (unfit.isEmpty())
            add(ownPath);
        else if (reported)
            *refused << QStringLiteral("refusing the socket directory %1: %2").arg(own, unfit);
    }
    return paths;
}

SingleInstance::Lock SingleInstance::lock(QString *why) {
    if (m_lockFd < 0) {
        m_lockFd = ::open(QFile::encodeName(m_dataDirectory).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_lockFd < 0) {
            *why = QStringLiteral("cannot open %1: %2")
                       .arg(DataDirectory::realPath(m_dataDirectory), systemText(errno));
            return Lock::Error;
        }
    }
    if (::flock(m_lockFd, LOCK_EX | LOCK_NB) == 0)
        return Lock::Taken;
    if (errno == EWOULDBLOCK)
        return Lock::Held;
    *why = QStringLiteral("cannot lock %1: %2")
               .arg(DataDirectory::realPath(m_dataDirectory), systemText(errno));
    return Lock::Error;
}

SingleInstance::Start SingleInstance::acquire(QString *why) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        switch (lock(why)) {
        case Lock::Taken:
            listen();
            return Start::Acquired;
        case Lock::Error:
            return Start::Failed;
        case Lock::Held:
            break;
        }
        QString unanswered;
        if (askRunningToRaise(&unanswered))
            return Start::Running;
        if (waited.elapsed() >= kAnswerWaitMs) {
            std::fprintf(stderr, "keyloft: the program running on %s did not answer: %s\n",
                         compat::pathBytes(DataDirectory::realPath(m_dataDirectory)).constData(),
                         qPrintable(unanswered));
            return Start::Running;
        }
        QThread::msleep(kRetryMs);
    }
}

void SingleInstance::listenOn(const QStringList &paths, QStringList *failures) {
    for (const QString &path : paths) {
        // A socket left by a killed program would block the path; no other
        // program of this directory runs while the lock is held.
        QLocalServer::removeServer(path);
        auto server = std::make_unique<QLocalServer>();
        server->setSocketOptions(QLocalServer::UserAccessOption);
        if (!server->listen(path)) {
            *failures << QStringLiteral("%1: %2").arg(path, server->errorString());
            continue;
        }
        QLocalServer *listening = server.get();
        connect(listening, &QLocalServer::newConnection, this,
                [this, listening]() { answer(listening); });
        m_servers.push_back(std::move(server));
    }
}

void SingleInstance::listen() {
    QStringList failures;
    listenOn(socketPaths(Places::Own, &failures), &failures);
    if (m_servers.empty())
        listenOn(socketPaths(Places::Fallback, &failures), &failures);
    if (m_servers.empty())
        std::fprintf(stderr,
                     "keyloft: cannot listen for other starts (%s); a second start will not "
                     "bring this window up\n",
                     qPrintable(failures.join(QStringLiteral("; "))));
}

void SingleInstance::answer(QLocalServer *server) {
    while (QLocalSocket *socket = server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket]() {
            if (socket->readAll().startsWith(kRaise))
                emit raiseRequested();
            socket->disconnectFromServer();
        });
    }
}

bool SingleInstance::askRunningToRaise(QString *why) const {
    QStringList failures;
    const QStringList paths = socketPaths(Places::Asked, &failures);
    for (const QString &path : paths) {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (!socket.waitForConnected(kSocketTimeoutMs)) {
            failures << QStringLiteral("%1: %2").arg(path, socket.errorString());
            continue;
        }
        socket.write(kRaise);
        const bool sent = socket.waitForBytesWritten(kSocketTimeoutMs);
        if (!sent)
            failures << QStringLiteral("%1: %2").arg(path, socket.errorString());
        socket.disconnectFromServer();
        if (sent)
            return true;
    }
    *why = failures.join(QStringLiteral("; "));
    return false;
}

void SingleInstance::setWindow(QWindow *window) {
    m_window = window;
    if (m_raisePending && m_window) {
        m_raisePending = false;
        raiseWindow();
    }
}

void SingleInstance::raiseWindow() {
    if (!m_window) {
        m_raisePending = true;
        return;
    }
    qDebug("Raise requested by another start.");
    m_window->showNormal();
    m_window->raise();
    m_window->requestActivate();
}
