import QtQuick
import QtQuick.Window

Window {
    id: mainWindow
    width: 1000
    height: 680
    minimumWidth: 640
    minimumHeight: 480
    visible: true
    title: "Ostrin Kivo"

    // Quitting is never held back, not even while start-up still runs.
    Shortcut {
        sequence: "Ctrl+Q"
        context: Qt.ApplicationShortcut
        onActivated: Qt.quit()
    }
}
