// Shown when start-up failed: the message as it came, and quitting as the
// only way on.
import QtQuick
import QtQuick.Controls
import OstrinDesign

Item {
    id: view
    property string message
    Column {
        anchors.centerIn: parent
        spacing: 14
        width: Math.min(460, view.width - 40)
        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "exclamationmark.triangle"
            size: 40
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Ostrin Kivo could not start"
            textFormat: Text.PlainText
            font.pixelSize: 22
            font.weight: Font.DemiBold
            color: Design.text
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: view.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: Design.secondaryText
        }
        Button {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Quit Ostrin Kivo"
            onClicked: Qt.quit()
        }
    }
}
