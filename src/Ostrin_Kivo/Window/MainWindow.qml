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
}
