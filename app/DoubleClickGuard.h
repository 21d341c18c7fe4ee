#pragma once

#include <QObject>

class QQuickItem;
class QQuickWindow;

// Keeps a double click from reaching what a modal popup covers. Qt Quick's
// overlay blocks the presses that land outside a modal popup, but lets the
// double-click event of a second quick press through to an item of a popup
// beneath (every page here is one): a button under a toast or a busy
// indicator took it as the second half of a double click and ignored its
// next real click. The guard drops a double click where the overlay blocks
// a press: outside every popup down to the topmost modal one. Installed
// once on the application; it looks only at double clicks on Qt Quick
// windows.
class DoubleClickGuard : public QObject {
    Q_OBJECT

public:
    // Installs the guard on the application (once; later calls do nothing).
    static void install();

    // Whether a press at scene point (x, y) of window lands outside every
    // popup down to the topmost modal one, so that the overlay blocks it.
    static bool blockedByModalPopup(QQuickWindow *window, qreal x, qreal y);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
