#pragma once

#include <QObject>
#include <QVariantList>

class QWindow;

// Keys delivered to a window one after the other without a turn of the
// event loop in between (TestCase's keyClick runs it after every key):
// nothing that waits for the event loop (an animation, a timer, a call
// made later) moves between them, however slow the machine.
class TestKeys : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Presses and releases each of keys on window: a key code (Qt.Key_Return)
    // or a text, typed character by character. False when some press was
    // taken by no item.
    Q_INVOKABLE bool type(QWindow *window, const QVariantList &keys);
};
