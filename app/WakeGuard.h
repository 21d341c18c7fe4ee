#pragma once

#include <QObject>
#include <QPointer>

class QQuickWindow;

// Lets a window that went to the background decide what it shows before the
// input that brings it back reaches anything. The press (or wheel turn, or
// key) that reaches a Qt Quick window while it is inactive may come before
// the window's activation, and a button beneath a lock screen that the
// activation opens would take it: its release after the lock finished the
// click. So before such input is delivered the guard calls the window's
// wakeForInput() (a function of the QML root, when it has one). When that
// returns true, the window has put something over its content that the
// waking input must not reach (the lock screen): the input is dropped, with
// the rest of its click (the release, a double click, the touch points'
// moves and end), and a mouse grab that an earlier press left is cancelled.
// Installed once on the application.
class WakeGuard : public QObject {
    Q_OBJECT

public:
    // Installs the guard on the application (once; later calls do nothing).
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;

    // Asks window to wake for the input about to reach it; true when it
    // locked itself and the input is to be dropped.
    static bool wakeLocks(QQuickWindow *window);

    // Whether event belongs to a click or touch whose start was dropped.
    bool restOfDropped(QQuickWindow *window, const QEvent *event);

    // The window whose click or touch is being dropped, and what of it is
    // still to come: the buttons not yet released, the touch not yet ended.
    QPointer<QQuickWindow> m_window;
    Qt::MouseButtons m_buttons;
    bool m_touch = false;
};
