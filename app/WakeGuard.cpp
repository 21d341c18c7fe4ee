#include "app/WakeGuard.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

void WakeGuard::install() {
    static WakeGuard *guard = nullptr;
    QCoreApplication *app = QCoreApplication::instance();
    if (guard || !app)
        return;
    guard = new WakeGuard(app);
    app->installEventFilter(guard);
}

bool WakeGuard::wakeLocks(QQuickWindow *window) {
    if (window->metaObject()->indexOfMethod("wakeForInput()") < 0)
        return false;
    QVariant locked;
    if (!QMetaObject::invokeMethod(window, "wakeForInput", Qt::DirectConnection,
                                   Q_RETURN_ARG(QVariant, locked)) ||
        !locked.toBool())
        return false;
    // A press taken before the lock would end in a click beneath it.
    if (QQuickItem *grabber = window->mouseGrabberItem())
        grabber->ungrabMouse();
    return true;
}

bool WakeGuard::restOfDropped(QQuickWindow *window, const QEvent *event) {
    if (window != m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const Qt::MouseButton button = static_cast<const QMouseEvent *>(event)->button();
        if (!(m_buttons & button))
            return false;
        if (event->type() == QEvent::MouseButtonRelease)
            m_buttons &= ~button;
        break;
    }
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        if (!m_touch)
            return false;
        if (event->type() != QEvent::TouchUpdate)
            m_touch = false;
        break;
    default:
        return false;
    }
    if (!m_buttons && !m_touch)
        m_window.clear();
    return true;
}

bool WakeGuard::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        break;
    default:
        return false;
    }
    auto *window = qobject_cast<QQuickWindow *>(watched);
    if (!window)
        return false;
    if (restOfDropped(window, event))
        return true;

    const bool starts = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                        type == QEvent::TouchBegin || type == QEvent::Wheel ||
                        type == QEvent::KeyPress;
    if (!starts || window->isActive() || !wakeLocks(window))
        return false;
    if (m_window != window) {
        m_window = window;
        m_buttons = Qt::NoButton;
        m_touch = false;
    }
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        m_buttons |= static_cast<QMouseEvent *>(event)->button();
    else if (type == QEvent::TouchBegin)
        m_touch = true;
    if (!m_buttons && !m_touch)
        m_window.clear();
    return true;
}
