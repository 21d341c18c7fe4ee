#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

class QLocalServer;
class QWindow;

// One program per data directory. The running program holds a lock on the
// data directory itself (flock on a descriptor kept open for the run: it
// needs no free space, no file of its own, and ends with the process, so
// nothing is ever left behind to be taken for a running program), and
// listens on a local socket named after the directory. A second start finds
// the lock held, asks the running program through the socket to bring its
// window to the front, and ends. The socket lies only in a directory no
// other user can write, so that no one else can take its place.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Start {
        // This program holds the lock and opens the vault.
        Acquired,
        // Another program holds it and has been asked to show its window.
        Running,
        // The lock could not be taken; nothing may open the vault.
        Failed
    };

    // dataDirectory: the data directory with its links resolved.
    explicit SingleInstance(const QString &dataDirectory, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock, or, while another program holds it, asks that program
    // to raise its window, trying again for a few seconds for one that has
    // only just started (it listens a moment after it takes the lock) and
    // taking the lock should that program end meanwhile. A running program
    // that does not answer in that time is said on standard error. why: the
    // reason for Failed.
    Start acquire(QString *why);

    // The window to bring to the front when another start asks for it; a
    // request that came before the window is answered now.
    void setWindow(QWindow *window);

    // The paths the socket may have for a data directory, in the order they
    // are tried: "keyloft-" and a hash of the directory's path, in each of
    // these that is a directory of the user's own (not a link) that group and
    // others cannot write, and where the path fits a socket address:
    // XDG_RUNTIME_DIR (when absolute), the data directory, "keyloft-<uid>" in
    // the temporary directory ($TMPDIR when absolute, else /tmp; made 0700
    // when missing and makeFallback is set, used only with no group or other
    // bits). refused: why that last one is not among them.
    static QStringList socketPaths(const QString &dataDirectory, bool makeFallback,
                                   QStringList *refused);

signals:
    void raiseRequested();

private:
    enum class Lock { Taken, Held, Error };
    Lock lock(QString *why);
    void listen();
    bool askRunningToRaise(QString *why) const;
    void raiseWindow();

    QString m_dataDirectory;
    int m_lockFd = -1;
    std::unique_ptr<QLocalServer> m_server;
    QPointer<QWindow> m_window;
    bool m_raisePending = false;
};
