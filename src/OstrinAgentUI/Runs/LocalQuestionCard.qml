// The approval question of a run until the design's question card is used.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

Rectangle {
    id: card

    required property var question
    property bool active: true
    signal answered(bool granted)

    implicitHeight: column.implicitHeight + 28
    radius: 14
    color: Qt.rgba(0.5, 0.5, 0.5, 0.10)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 14
        spacing: 8

        Label {
            objectName: "questionTitle"
            text: card.question.questionTitle ?? ""
            textFormat: Text.PlainText
            font.pixelSize: 16
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Repeater {
            model: card.question.questionChanges ?? []
            delegate: Label {
                required property string modelData
                text: modelData
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                Layout.fillWidth: true
            }
        }
        Label {
            visible: text.length > 0
            text: card.question.questionNote ?? ""
            textFormat: Text.PlainText
            opacity: 0.6
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        RowLayout {
            spacing: 10
            Layout.alignment: Qt.AlignRight
            Button {
                text: card.question.questionDecline ?? "Not now"
                onClicked: card.answered(false)
            }
            Button {
                objectName: "questionConfirm"
                text: card.question.questionConfirm ?? ""
                highlighted: true
                onClicked: card.answered(true)
            }
        }
    }
    // Return confirms only while the card's page is shown.
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: card.active && card.visible
        onActivated: card.answered(true)
    }
}
