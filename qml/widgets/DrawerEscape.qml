import QtQuick 2.12
import QtQuick.Controls 2.12

// Escape for the bottom-edge drawers that cannot be dragged, which Qt does
// not close on Escape by itself: it closes the drawer (or does what the
// drawer's cancel does, for an action sheet), but only while the drawer
// holds the keyboard focus, so that a drawer beneath another popup or
// beneath the lock screen stays as it is.
Shortcut {
    property Drawer drawer: null
    // What Escape does: null closes the drawer.
    property var cancel: null

    function __escape() {
        if (cancel)
            cancel()
        else
            drawer.close()
    }

    sequence: "Esc"
    enabled: drawer !== null && !drawer.interactive && drawer.opened && drawer.activeFocus
    onActivated: __escape()
    onActivatedAmbiguously: __escape()
}
