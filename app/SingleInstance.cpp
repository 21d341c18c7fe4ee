#include "app/SingleInstance.h"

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

QString socketFileName(const QString &dataDirectory) {
    const QByteArray hash = QCryptographicHash::hash(QDir::cleanPath(dataDirectory).toUtf8(),
                                                     QCryptographicHash::Sha256);
    return QStringLiteral("keyloft-") + QString::fromLatin1(hash.toHex().left(32));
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
    m_server.reset();
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

QStringList SingleInstance::socketPaths(const QString &dataDirectory, bool makeFallback,
                                        QStringList *refused) {
    const QString name = socketFileName(dataDirectory);
    QStringList paths;
    // A path is cleaned before it is looked at: lstat follows a link named
    // with a trailing slash.
    const QString runtime = QDir::cleanPath(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    if (runtime.startsWith(QLatin1Char('/'))) {
        const QString path = socketIn(runtime, name);
        if (!path.isEmpty())
            paths << path;
    }
    const QString path = socketIn(QDir::cleanPath(dataDirectory), name);
    if (!path.isEmpty())
        paths << path;

    // The temporary directory is shared: the user's directory there is made
    // private (only by a program that listens), and one found there is used
    // only when it is the user's own.
    const QString own =
        temporaryDirectory() + QStringLiteral("/keyloft-") + QString::number(geteuid());
    const QString ownPath = own + QLatin1Char('/') + name;
    if (encodedLength(ownPath) > kMaxSocketPathBytes) {
        *refused << QStringLiteral("the socket path %1 is %2 bytes long, more than a socket "
                                   "address holds (%3)")
                        .arg(ownPath, QString::number(encodedLength(ownPath)),
                             QString::number(kMaxSocketPathBytes));
    } else if (makeFallback && mkdir(QFile::encodeName(own).constData(), 0700) != 0 &&
               errno != EEXIST) {
        *refused << QStringLiteral("cannot make the socket directory %1: %2")
                        .arg(own, systemText(errno));
    } else {
        const QString unfit = unfitDirectory(own, S_IRWXG | S_IRWXO);
        if (unfit.isEmpty())
            paths << ownPath;
        else
            *refused << QStringLiteral("refusing the socket directory %1: %2").arg(own, unfit);
    }
    return paths;
}

SingleInstance::Lock SingleInstance::lock(QString *why) {
    if (m_lockFd < 0) {
        m_lockFd = ::open(QFile::encodeName(m_dataDirectory).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_lockFd < 0) {
            *why = QStringLiteral("cannot open %1: %2").arg(m_dataDirectory, systemText(errno));
            return Lock::Error;
        }
    }
    if (::flock(m_lockFd, LOCK_EX | LOCK_NB) == 0)
        return Lock::Taken;
    if (errno == EWOULDBLOCK)
        return Lock::Held;
    *why = QStringLiteral("cannot lock %1: %2").arg(m_dataDirectory, systemText(errno));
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
                         qPrintable(m_dataDirectory), qPrintable(unanswered));
            return Start::Running;
        }
        QThread::msleep(kRetryMs);
    }
}

void SingleInstance::listen() {
    QStringList failures;
    const QStringList paths = socketPaths(m_dataDirectory, true, &failures);
    for (const QString &path : paths) {
        // A socket left by a killed program would block the path; no other
        // program of this directory runs while the lock is held.
        QLocalServer::removeServer(path);
        m_server = std::make_unique<QLocalServer>();
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        if (m_server->listen(path))
            break;
        failures << QStringLiteral("%1: %2").arg(path, m_server->errorString());
        m_server.reset();
    }
    if (!m_server) {
        std::fprintf(stderr,
                     "keyloft: cannot listen for other starts (%s); a second start will not "
                     "bring this window up\n",
                     qPrintable(failures.join(QStringLiteral("; "))));
        return;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, [this]() {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket]() {
                if (socket->readAll().startsWith(kRaise))
                    emit raiseRequested();
                socket->disconnectFromServer();
            });
        }
    });
}

bool SingleInstance::askRunningToRaise(QString *why) const {
    QStringList failures;
    const QStringList paths = socketPaths(m_dataDirectory, false, &failures);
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
