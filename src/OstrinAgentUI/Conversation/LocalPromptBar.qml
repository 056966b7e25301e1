// The composer's field and its one button, until the design's prompt bar is used.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

Rectangle {
    id: bar

    property alias text: field.text
    property string placeholder: ""
    property bool isRunning: false
    property var attachments: []
    property alias fieldFocus: field.focus
    signal send()
    signal stop()

    implicitHeight: column.implicitHeight + 16
    radius: 22
    color: Qt.rgba(0.5, 0.5, 0.5, 0.12)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 8
        spacing: 4
        Repeater {
            model: bar.attachments
            delegate: Label {
                required property string modelData
                text: modelData
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font.pixelSize: 12
                opacity: 0.7
                Layout.fillWidth: true
            }
        }
        RowLayout {
            spacing: 8
            TextField {
                id: field
                objectName: "composerField"
                placeholderText: bar.placeholder
                background: null
                Layout.fillWidth: true
                onAccepted: if (!bar.isRunning) bar.send()
            }
            Button {
                objectName: "composerButton"
                text: bar.isRunning ? "Stop" : "Send"
                onClicked: bar.isRunning ? bar.stop() : bar.send()
            }
        }
    }
}
