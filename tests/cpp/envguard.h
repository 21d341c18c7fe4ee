// An environment variable set (or, with a null value, unset) for the scope
// of an object, for the tests of what the program reads from it.
#pragma once

#include <QByteArray>
#include <QtGlobal>

class EnvGuard {
public:
    EnvGuard(const char *name, const QByteArray &value) : m_name(name) {
        m_had = qEnvironmentVariableIsSet(name);
        m_old = qgetenv(name);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvGuard() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    EnvGuard(const EnvGuard &) = delete;
    EnvGuard &operator=(const EnvGuard &) = delete;

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};
