import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Window 2.12
import Lib.Util 1.0
import Widgets.Theme 1.0

// Modal busy indicator: open while running is true; the user cannot close it.
// whenShown(work) runs work once the indicator stands on the screen, so that
// long work on the GUI thread is not a window that stops with nothing shown.
Popup {
    id: idBusy

    property bool running: false

    // The window's signals whenShown listens to until its work runs.
    property var __frameWait: null

    // Calls work() (out of the caller's call) once a frame drawn after the
    // indicator opened has been shown; at once when it is not open or has
    // no window on the screen, and after a second at the latest (a window
    // that draws no frame meanwhile). Set running first.
    function whenShown(work) {
        var item = parent
        var win = item ? item.Window.window : null
        if (!opened && !visible || !win || !win.visible) {
            Qt.callLater(work)
            return
        }
        if (__frameWait !== null)
            __frameShown(__frameWait)
        var wait = { win: win, synced: false, work: work }
        wait.onSync = function() { wait.synced = true }
        wait.onSwap = function() {
            if (wait.synced)
                idBusy.__frameShown(wait)
        }
        __frameWait = wait
        win.afterSynchronizing.connect(wait.onSync)
        win.frameSwapped.connect(wait.onSwap)
        idFrameTimeout.restart()
        win.update()
    }

    function __frameShown(wait) {
        if (__frameWait !== wait)
            return
        __frameWait = null
        idFrameTimeout.stop()
        wait.win.afterSynchronizing.disconnect(wait.onSync)
        wait.win.frameSwapped.disconnect(wait.onSwap)
        // Out of the window's signal.
        Qt.callLater(wait.work)
    }

    property Timer __frameTimeout: Timer {
        id: idFrameTimeout
        interval: 1000
        onTriggered: {
            if (idBusy.__frameWait !== null)
                idBusy.__frameShown(idBusy.__frameWait)
        }
    }

    // The unit height and the screen the popup covers.
    readonly property PopupScreen __screen: PopupScreen { overlay: idBusy.Overlay.overlay }

    modal: true
    dim: false
    focus: true
    padding: 0
    closePolicy: Popup.NoAutoClose

    onRunningChanged: running ? open() : close()
    Component.onCompleted: {
        if (running)
            open()
    }

    onAboutToShow: {
        var screenWidth = __screen.width
        var origin = parent ? parent.mapToItem(null, 0, 0) : Qt.point(0, 0)
        x = (screenWidth - width) / 2 - origin.x
        y = parent ? (parent.height - height) / 2 : 0
    }

    contentItem: BusyIndicator {
        implicitWidth: idBusy.__screen.unit * 6
        implicitHeight: idBusy.__screen.unit * 6
        running: idBusy.running
    }

    background: Rectangle {
        color: "black"
        opacity: 0.1
        radius: idBusy.__screen.unit
    }
}
