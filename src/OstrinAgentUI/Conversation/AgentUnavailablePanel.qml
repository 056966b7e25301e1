// Why the agent cannot run and what to do, in place of the welcome.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

ColumnLayout {
    id: panel

    required property var page
    property bool offersHome: true
    signal settingsRequested(string address)
    signal homeRequested()

    readonly property var words: page.unavailable
    spacing: 0

    // The orb at rest, pale.
    Rectangle {
        implicitWidth: 96
        implicitHeight: 96
        radius: 48
        opacity: 0.8
        gradient: Gradient {
            GradientStop { position: 0; color: "#d3cde8" }
            GradientStop { position: 1; color: "#b8b0d6" }
        }
        Layout.bottomMargin: 22
        Layout.alignment: Qt.AlignHCenter
        Accessible.ignored: true
    }
    Label {
        objectName: "unavailableTitle"
        text: panel.words.title
        textFormat: Text.PlainText
        font.pixelSize: 22
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        Layout.maximumWidth: 560
        Layout.alignment: Qt.AlignHCenter
        Accessible.role: Accessible.Heading
    }
    Label {
        text: panel.words.explanation
        textFormat: Text.PlainText
        opacity: 0.6
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        topPadding: 8
        Layout.maximumWidth: 440
        Layout.alignment: Qt.AlignHCenter
    }
    RowLayout {
        spacing: 10
        Layout.topMargin: 22
        Layout.alignment: Qt.AlignHCenter
        ColumnLayout {
            visible: panel.words.gettingReady
            spacing: 6
            // An indeterminate bar of its own: the style's one keeps a texture
            // the scene graph never frees.
            Rectangle {
                implicitWidth: 220
                implicitHeight: 4
                radius: 2
                clip: true
                color: Qt.rgba(0.5, 0.5, 0.5, 0.2)
                Accessible.role: Accessible.ProgressBar
                Accessible.name: "Getting ready"
                Rectangle {
                    width: 60
                    height: parent.height
                    radius: 2
                    color: "#8e7cff"
                    NumberAnimation on x {
                        from: -60
                        to: 220
                        duration: 1200
                        loops: Animation.Infinite
                        running: panel.words.gettingReady && panel.visible
                    }
                }
            }
            Label {
                id: progressLine
                text: panel.words.gettingReady ? panel.page.downloadingLine() : ""
                textFormat: Text.PlainText
                font.pixelSize: 12
                opacity: 0.6
                Layout.alignment: Qt.AlignHCenter
                Timer {
                    interval: 60000
                    repeat: true
                    running: panel.words.gettingReady
                    onTriggered: progressLine.text = panel.page.downloadingLine()
                }
            }
        }
        Button {
            visible: panel.words.actionTitle.length > 0
            text: panel.words.actionTitle
            highlighted: !panel.words.gettingReady
            onClicked: panel.settingsRequested(panel.words.address)
        }
        Button {
            visible: panel.offersHome
            text: "Go to Home"
            onClicked: panel.homeRequested()
        }
    }
}
