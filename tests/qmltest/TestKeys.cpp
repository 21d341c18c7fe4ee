#include "TestKeys.h"

#include <QCoreApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QWindow>

namespace {
bool send(QWindow *window, int key, const QString &text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(window, &press);
    QCoreApplication::sendEvent(window, &release);
    return press.isAccepted();
}

// The key of a character as a keyboard sends it: a letter's key is the
// capital's code, as Qt's key codes of printable ASCII are.
int keyOf(QChar c) {
    const ushort code = c.toUpper().unicode();
    return code >= 0x20 && code < 0x7f ? int(code) : int(Qt::Key_unknown);
}
} // namespace

bool TestKeys::type(QWindow *window, const QVariantList &keys) {
    if (!window) {
        qWarning() << "TestKeys: no window";
        return false;
    }
    bool taken = true;
    for (const QVariant &key : keys) {
        if (key.type() == QVariant::String) {
            for (const QChar c : key.toString())
                taken = send(window, keyOf(c), QString(c)) && taken;
        } else {
            const int code = key.toInt();
            const QString text = code == Qt::Key_Return ? QStringLiteral("\r") : QString();
            taken = send(window, code, text) && taken;
        }
    }
    return taken;
}
