#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <vector>

class QLocalServer;
class QWindow;

// One program per data directory. The running program holds a lock on the
// data directory itself (flock on a descriptor kept open for the run: it
// needs no free space, no file of its own, and ends with the process, so
// nothing is ever left behind to be taken for a running program), and
// listens on local sockets named after the directory. A second start finds
// the lock held, asks the running program through a socket to bring its
// window to the front, and ends; it looks wherever the program may listen,
// so that another path to the same directory or another session's runtime
// directory still finds it. A socket lies only in a directory no other user
// can write, so that no one else can take its place.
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

signals:
    void raiseRequested();

private:
    enum class Lock { Taken, Held, Error };
    // The places of the socket: "keyloft-" and a hash of the data
    // directory's device and inode (the same name whatever path led to it),
    // in each of these that is a directory of the user's own (not a link)
    // that group and others cannot write, where the path fits a socket
    // address. Own: XDG_RUNTIME_DIR (when absolute) and the data directory,
    // where the program listens. Fallback: "keyloft-<uid>" in the temporary
    // directory ($TMPDIR when absolute, else /tmp; made 0700 when missing,
    // used only with no group or other bits), where a program that can
    // listen in neither of its own listens. Asked: every place a program
    // may listen in, for a start that asks (also the system's runtime
    // directory /run/user/<uid>, and the fallback under /tmp). refused: why
    // the temporary directory's is not among them.
    enum class Places { Own, Fallback, Asked };
    QStringList socketPaths(Places places, QStringList *refused) const;
    QString socketName() const;
    QString inDataDirectory(const QString &name) const;
    Lock lock(QString *why);
    void listen();
    void listenOn(const QStringList &paths, QStringList *failures);
    void answer(QLocalServer *server);
    bool askRunningToRaise(QString *why) const;
    void raiseWindow();

    QString m_dataDirectory;
    int m_lockFd = -1;
    std::vector<std::unique_ptr<QLocalServer>> m_servers;
    QPointer<QWindow> m_window;
    bool m_raisePending = false;
};
