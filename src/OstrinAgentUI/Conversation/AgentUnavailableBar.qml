// A one-line bar above the composer once the conversation has turns, saying
// why the agent itself cannot run.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

Rectangle {
    id: bar

    required property var page
    signal settingsRequested(string address)

    readonly property var words: page.unavailable
    implicitHeight: 44
    radius: 22
    color: Qt.rgba(0.5, 0.5, 0.5, 0.12)

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 18
        spacing: 12
        Label {
            text: "✦"
            opacity: 0.6
            Accessible.ignored: true
        }
        Label {
            objectName: "unavailableBarText"
            text: bar.words.title
            textFormat: Text.PlainText
            font.pixelSize: 13
            opacity: 0.7
            elide: Text.ElideRight
            maximumLineCount: 1
            Layout.fillWidth: true
        }
        BusyIndicator {
            visible: bar.words.gettingReady
            running: visible
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
        }
        Button {
            visible: !bar.words.gettingReady && bar.words.actionTitle.length > 0
            text: bar.words.actionTitle
            onClicked: bar.settingsRequested(bar.words.address)
        }
    }
}
