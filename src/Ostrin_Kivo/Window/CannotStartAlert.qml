// The alert of a launch whose arguments cannot start the program: what is
// wrong, in the launch's own words, and quitting as the only way on. Return,
// Enter and Escape quit as the button does.
import QtQuick
import QtQuick.Controls
import QtQuick.Window
import OstrinDesign

Window {
    id: alert
    required property string problem
    width: 460
    height: content.implicitHeight + 48
    minimumWidth: 360
    minimumHeight: content.implicitHeight + 48
    title: "Ostrin Kivo"
    color: Design.backdrop

    Column {
        id: content
        x: 24
        y: 24
        width: alert.width - 48
        spacing: 12
        SymbolIcon {
            name: "exclamationmark.triangle"
            size: 36
        }
        Text {
            width: parent.width
            text: "Ostrin Kivo cannot start this way"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: Design.text
        }
        Text {
            width: parent.width
            text: alert.problem
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: Design.secondaryText
        }
        Item {
            width: parent.width
            height: quitButton.implicitHeight
            Button {
                id: quitButton
                objectName: "quit"
                anchors.right: parent.right
                text: "Quit"
                onClicked: Qt.quit()
            }
        }
    }

    Shortcut {
        sequences: ["Return", "Enter", "Escape"]
        onActivated: Qt.quit()
    }
}
