// Where a request begins: a capsule field for the words, the files attached
// to them, and a round button that sends, or stops the running request. The
// owner keeps the words (text) and the attached files and decides what
// sending means; the bar decides only whether it may. Its keys work only
// while its page is usable (enabled), so a hidden page takes none.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import OstrinDesign

Item {
    id: bar
    property alias text: field.text
    property string placeholder: "Ask " + Format.appName()
    property bool isRunning: false
    property bool compact: false
    // The attached files' paths, or null when the owner takes none.
    property var attachments: null
    // The agent's availability as its raw text; "" or "ready" when it can run.
    property string unavailable: ""
    readonly property var measures: PromptRules.measures(bar.compact)
    readonly property int attachedCount: bar.attachments ? bar.attachments.length : -1
    readonly property bool canSend: PromptRules.canSend(field.text, bar.unavailable)
    signal send()
    signal stop()
    signal removeAttachment(string path)
    // Files dropped on the field that may be attached, as paths; the owner
    // appends them.
    signal filesDropped(var paths)

    function focusField() { field.forceActiveFocus(); }

    implicitHeight: bar.measures.height
    implicitWidth: 480

    Rectangle {
        id: capsule
        anchors.left: parent.left
        anchors.right: sendButton.left
        anchors.rightMargin: bar.measures.spacing
        height: bar.measures.height
        anchors.verticalCenter: parent.verticalCenter
        radius: height / 2
        color: Design.glassFill
        border.width: 0.75
        border.color: Design.glassBorder

        Row {
            id: chips
            anchors.left: parent.left
            anchors.leftMargin: bar.measures.padding
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Repeater {
                model: bar.attachments ? bar.attachments.slice(0, 2) : []
                delegate: Rectangle {
                    id: chip
                    required property string modelData
                    height: 28
                    width: chipRow.implicitWidth + 12
                    radius: 14
                    color: Design.quaternaryFill
                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: 5
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, 130)
                            text: chip.modelData.substring(chip.modelData.lastIndexOf("/") + 1)
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                            font.pixelSize: 12
                            color: Design.text
                        }
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "xmark.circle.fill"
                            size: 14
                            Accessible.name: "Remove " + chip.modelData.substring(chip.modelData.lastIndexOf("/") + 1)
                            MouseArea {
                                anchors.fill: parent
                                onClicked: bar.removeAttachment(chip.modelData)
                            }
                        }
                    }
                }
            }
            Rectangle {
                visible: bar.attachedCount > 2
                height: 28
                width: moreText.implicitWidth + 20
                radius: 14
                color: Design.quaternaryFill
                Text {
                    id: moreText
                    anchors.centerIn: parent
                    text: "+" + Math.max(bar.attachedCount - 2, 0)
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: Design.text
                }
            }
        }

        TextField {
            id: field
            anchors.left: chips.right
            anchors.leftMargin: bar.attachedCount > 0 ? 14 : 0
            anchors.right: parent.right
            anchors.rightMargin: bar.measures.padding
            anchors.verticalCenter: parent.verticalCenter
            background: null
            leftPadding: 0
            rightPadding: 0
            enabled: PromptRules.takesWords(bar.unavailable)
            placeholderText: PromptRules.placeholder(bar.placeholder, bar.unavailable, bar.attachedCount)
            placeholderTextColor: Design.secondaryText
            color: Design.text
            font.pixelSize: bar.measures.fontSize
            Accessible.name: field.placeholderText
            onAccepted: {
                if (PromptRules.submitAction(bar.isRunning, field.text, bar.unavailable) === "send")
                    bar.send();
            }
        }
    }

    // Files dropped on the field; an owner that takes no attachments takes no
    // drops.
    DropArea {
        id: drops
        anchors.fill: capsule
        enabled: bar.attachments !== null
        onDropped: (drop) => {
            const taken = PromptRules.acceptedDrops(drop.urls, bar.attachments);
            if (taken.length > 0) {
                bar.filesDropped(taken);
                drop.accept();
            }
        }
    }
    Rectangle {
        anchors.fill: capsule
        radius: capsule.radius
        color: "transparent"
        border.width: 2
        border.color: Design.tint
        visible: drops.containsDrag
    }

    RoundButton {
        id: sendButton
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: bar.measures.buttonSize
        height: bar.measures.buttonSize
        enabled: PromptRules.buttonEnabled(bar.isRunning, field.text, bar.unavailable)
        icon.source: Design.symbol(bar.isRunning ? "stop.fill" : "arrow.up")
        icon.width: bar.measures.symbolSize
        icon.height: bar.measures.symbolSize
        display: AbstractButton.IconOnly
        text: bar.isRunning ? "Stop" : "Send"
        Accessible.name: sendButton.text
        ToolTip.visible: sendButton.hovered
        ToolTip.text: PromptRules.buttonHelp(bar.isRunning)
        onClicked: {
            const action = PromptRules.pressAction(bar.isRunning, field.text, bar.unavailable);
            if (action === "stop")
                bar.stop();
            else if (action === "send")
                bar.send();
        }
    }

    Shortcut {
        sequence: "Ctrl+."
        enabled: bar.enabled && bar.visible && bar.isRunning
        onActivated: bar.stop()
    }
}
