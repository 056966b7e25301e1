// Shown while start-up assembles the live system.
import QtQuick
import QtQuick.Controls
import OstrinDesign

Item {
    Column {
        anchors.centerIn: parent
        spacing: 18
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 96
            height: 96
            running: true
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Getting Ostrin Kivo ready"
            textFormat: Text.PlainText
            font.pixelSize: 17
            color: Design.secondaryText
        }
    }
}
