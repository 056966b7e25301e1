// One turn of the conversation: where the request came from, the person's
// words and files, then the card of the run. The files are the paths the run
// carries, never lines read back out of the request.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

Item {
    id: turn

    required property var model
    required property string runId
    property bool active: true
    // The newest turn is at least this tall, so its top can stand at the top of the view.
    property real minimumHeight: 0
    // Re-read whenever the model applied a batch.
    readonly property var card: model.revision >= 0 ? model.card(runId) : ({})
    // A fresh turn shows the words at once and lets its run's card rise in just after.
    property bool formed: !turn.card.fresh

    implicitHeight: Math.max(body.implicitHeight + 28, minimumHeight)

    ColumnLayout {
        id: body
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 14
        spacing: 12

        Label {
            visible: !!turn.card.origin
            text: turn.card.origin ?? ""
            textFormat: Text.PlainText
            font.pixelSize: 13
            opacity: 0.6
            horizontalAlignment: Text.AlignRight
            Layout.fillWidth: true
            Accessible.name: turn.card.originLabel ?? ""
        }
        Rectangle {
            objectName: "ownerBubble"
            visible: !!turn.card.id
            radius: 18
            color: Qt.rgba(0.5, 0.5, 0.5, 0.14)
            implicitWidth: Math.min(bubble.implicitWidth + 28, 520)
            implicitHeight: bubble.implicitHeight + 18
            Layout.maximumWidth: 520
            Layout.alignment: Qt.AlignRight
            Label {
                id: bubble
                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                anchors.topMargin: 9
                anchors.bottomMargin: 9
                text: turn.card.sentence ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 19
                Accessible.name: "You asked: " + text
            }
        }
        Repeater {
            model: turn.card.files ?? []
            delegate: Label {
                required property string modelData
                text: modelData
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font.pixelSize: 12
                opacity: 0.7
                horizontalAlignment: Text.AlignRight
                Layout.maximumWidth: 520
                Layout.alignment: Qt.AlignRight
            }
        }
        RunView {
            id: runView
            visible: !!turn.card.id
            opacity: turn.formed ? 1 : 0
            transform: Translate { y: turn.formed ? 0 : 18 }
            model: turn.model
            card: turn.card
            active: turn.active
            Layout.fillWidth: true
            Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
        }
    }
    Timer {
        interval: 450
        running: !turn.formed
        onTriggered: turn.formed = true
    }
}
