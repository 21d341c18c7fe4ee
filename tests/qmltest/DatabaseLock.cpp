#include "DatabaseLock.h"

#include <QDebug>

namespace {
// Takes the lock named by its second argument (READ: a reader's, by a read
// in a transaction), says so, and keeps it until its input closes.
const char kHolder[] = "import sqlite3, sys\n"
                       "db = sqlite3.connect(sys.argv[1], isolation_level=None, timeout=10)\n"
                       "read = sys.argv[2] == 'READ'\n"
                       "db.execute('BEGIN ' + ('DEFERRED' if read else sys.argv[2]))\n"
                       "if read: db.execute('SELECT count(*) FROM sqlite_master').fetchall()\n"
                       "print('locked', flush=True)\n"
                       "sys.stdin.read()\n"
                       "db.execute('ROLLBACK')\n";
constexpr int kTimeoutMs = 15000;
} // namespace

DatabaseLock::DatabaseLock(QObject *parent) : QObject(parent) {}

DatabaseLock::~DatabaseLock() {
    release();
}

bool DatabaseLock::hold(const QString &file, bool exclusive) {
    return take(file, exclusive ? QStringLiteral("EXCLUSIVE") : QStringLiteral("IMMEDIATE"));
}

bool DatabaseLock::holdRead(const QString &file) {
    return take(file, QStringLiteral("READ"));
}

bool DatabaseLock::take(const QString &file, const QString &mode) {
    release();
    m_process.start(QStringLiteral("python3"),
                    {QStringLiteral("-c"), QString::fromLatin1(kHolder), file, mode});
    if (!m_process.waitForStarted(kTimeoutMs))
        return false;
    while (!m_process.canReadLine()) {
        if (m_process.state() != QProcess::Running || !m_process.waitForReadyRead(kTimeoutMs)) {
            qWarning() << "Database lock not taken:" << m_process.readAllStandardError();
            return false;
        }
    }
    return m_process.readLine().trimmed() == "locked";
}

void DatabaseLock::release() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(kTimeoutMs)) {
        m_process.kill();
        m_process.waitForFinished(kTimeoutMs);
    }
}
