#include "app/DoubleClickGuard.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <vector>

namespace {

// The overlay of Qt Quick Controls' popups in window, or null while no popup
// was ever shown there.
QQuickItem *overlayOf(QQuickWindow *window) {
    QQuickItem *content = window->contentItem();
    if (!content)
        return nullptr;
    const QList<QQuickItem *> children = content->childItems();
    for (QQuickItem *child : children) {
        if (child->inherits("QQuickOverlay"))
            return child;
    }
    return nullptr;
}

// The popup of which item is the popup's own item (not its dimmer), or
// null.
QObject *popupOf(QQuickItem *item) {
    QObject *owner = item->parent();
    if (!owner || !owner->inherits("QQuickPopup"))
        return nullptr;
    auto *content = owner->property("contentItem").value<QQuickItem *>();
    return content && item->isAncestorOf(content) ? owner : nullptr;
}

} // namespace

void DoubleClickGuard::install() {
    static DoubleClickGuard *guard = nullptr;
    QCoreApplication *app = QCoreApplication::instance();
    if (guard || !app)
        return;
    guard = new DoubleClickGuard(app);
    app->installEventFilter(guard);
}

bool DoubleClickGuard::blockedByModalPopup(QQuickWindow *window, qreal x, qreal y) {
    QQuickItem *overlay = overlayOf(window);
    if (!overlay || !overlay->isVisible())
        return false;
    // Topmost first: the overlay paints its children by z, and in their
    // order where z is the same.
    const QList<QQuickItem *> children = overlay->childItems();
    std::vector<int> order(static_cast<size_t>(children.size()));
    for (int i = 0; i < children.size(); ++i)
        order[static_cast<size_t>(i)] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const qreal za = children.at(a)->z();
        const qreal zb = children.at(b)->z();
        return za != zb ? za > zb : a > b;
    });
    for (int i : order) {
        QQuickItem *item = children.at(i);
        QObject *popup = popupOf(item);
        if (!popup || !item->isVisible() || !popup->property("visible").toBool())
            continue;
        if (item->contains(item->mapFromScene(QPointF(x, y))))
            return false;
        if (popup->property("modal").toBool())
            return true;
    }
    return false;
}

bool DoubleClickGuard::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::MouseButtonDblClick)
        return false;
    auto *window = qobject_cast<QQuickWindow *>(watched);
    if (!window)
        return false;
    const QPointF at = static_cast<QMouseEvent *>(event)->windowPos();
    return blockedByModalPopup(window, at.x(), at.y());
}
