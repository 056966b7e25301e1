// One run of the agent as a card: its steps line, the question it waits on,
// its answer, its offer, the undone line and what it changed. Every text of
// the person, the answer and the files is shown as plain text.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OstrinDesign

Rectangle {
    id: view

    required property var model
    required property var card
    property bool active: true

    implicitHeight: column.implicitHeight + 36
    radius: 20
    color: Qt.rgba(0.5, 0.5, 0.5, 0.07)
    border.color: Qt.rgba(0.5, 0.5, 0.5, 0.18)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 18
        spacing: 14

        StepsLine {
            card: view.card
            Layout.fillWidth: true
            onUndoRequested: view.model.putBackRun(view.card.id)
            onStopRequested: view.model.stopRun(view.card.id)
        }
        // Its keys work only while the card's page is shown and this is the newest turn.
        QuestionCard {
            objectName: "questionCard"
            visible: !!view.card.questionId
            card: view.card.questionId ? view.model.questionCard(view.card.id) : null
            enabled: view.active
            Layout.fillWidth: true
        }
        Label {
            objectName: "runAnswer"
            visible: !!view.card.answer
            text: view.card.answer ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeight: 1.15
            font.pixelSize: 15
            opacity: view.card.answerQuiet ? 0.6 : 1
            Layout.fillWidth: true
        }
        Button {
            visible: !!view.card.offerTitle
            text: view.card.offerTitle ?? ""
            highlighted: true
            enabled: !view.model.isWorking
            onClicked: view.model.takeOffer(view.card.id)
        }
        Label {
            visible: !!view.card.undoneLine
            text: "↩ " + (view.card.undoneLine ?? "")
            textFormat: Text.PlainText
            font.pixelSize: 13
            opacity: 0.6
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Repeater {
            model: view.card.changes ?? []
            delegate: Label {
                required property string modelData
                text: modelData
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font.pixelSize: 13
                Layout.fillWidth: true
            }
        }
    }
}
