// The card through which the person approves or declines a step. It draws
// its model (a QuestionCardModel) and passes the presses back to it: Escape
// declines and Return confirms, each only while the card's page is usable
// (enabled and visible), and Return only for a step safe to confirm with one
// key. Every text is shown as plain text.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import OstrinDesign

Rectangle {
    id: root
    property QuestionCardModel card: null
    readonly property bool inset: root.card ? root.card.inset : true
    readonly property bool takesKeys: root.enabled && root.visible && root.card !== null && !root.card.answered

    implicitWidth: 560
    implicitHeight: body.implicitHeight + 2 * body.anchors.margins
    radius: root.inset ? Design.radiusMedium : Design.radiusCard
    color: root.inset ? Design.quaternaryFill : Design.glassFill
    border.width: root.inset ? 0 : 0.75
    border.color: Design.glassBorder

    Column {
        id: body
        anchors.fill: parent
        anchors.margins: root.inset ? 14 : 18
        spacing: 14

        Row {
            spacing: 8
            width: body.width
            SymbolIcon {
                name: root.card ? root.card.symbol : ""
                size: root.inset ? 18 : 22
            }
            Column {
                spacing: 4
                width: body.width - 30
                Text {
                    id: titleText
                    width: parent.width
                    text: root.card ? root.card.title : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: root.inset ? 14 : 17
                    font.weight: Font.DemiBold
                    color: Design.text
                    Accessible.role: Accessible.Heading
                }
                Text {
                    visible: text.length > 0
                    width: parent.width
                    text: root.card ? root.card.detail : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: Design.secondaryText
                }
            }
        }

        Row {
            visible: root.card !== null && root.card.hasReason
            spacing: 6
            width: body.width
            SymbolIcon { name: "info.circle"; size: 14 }
            Text {
                width: body.width - 20
                text: root.card ? root.card.reason : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: Design.secondaryText
            }
        }

        DestinationList {
            visible: root.card !== null && root.card.destinations.length > 0
            width: body.width
            destinations: root.card ? root.card.destinations : []
            whoSeesAddress: root.card ? root.card.whoSeesAddress : ""
        }

        Column {
            id: items
            visible: root.card !== null && root.card.hasItems
            width: body.width
            spacing: 8

            Flow {
                visible: root.card !== null && root.card.tiles
                width: items.width
                spacing: 6
                Repeater {
                    model: root.card && root.card.tiles ? root.card.visibleItems : []
                    delegate: Rectangle {
                        id: tile
                        required property var modelData
                        width: 100
                        height: tileColumn.implicitHeight + 12
                        radius: Design.radiusSmall
                        color: root.card && root.card.pointed === tile.modelData.id ? Design.quaternaryFill : "transparent"
                        Column {
                            id: tileColumn
                            anchors.top: parent.top
                            anchors.topMargin: 6
                            width: parent.width
                            spacing: 4
                            SymbolIcon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                name: tile.modelData.picture === "folder" ? "folder" : tile.modelData.symbol
                                size: 40
                            }
                            Text {
                                width: parent.width - 8
                                anchors.horizontalCenter: parent.horizontalCenter
                                horizontalAlignment: Text.AlignHCenter
                                text: tile.modelData.title
                                textFormat: Text.PlainText
                                elide: Text.ElideMiddle
                                font.pixelSize: 12
                                color: Design.text
                            }
                            Text {
                                visible: text.length > 0
                                width: parent.width - 8
                                anchors.horizontalCenter: parent.horizontalCenter
                                horizontalAlignment: Text.AlignHCenter
                                text: tile.modelData.caption
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: 11
                                color: Design.secondaryText
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            hoverEnabled: true
                            onEntered: root.card.point(tile.modelData.id)
                            onExited: root.card.leave(tile.modelData.id)
                        }
                        Accessible.name: tile.modelData.name
                    }
                }
            }

            Column {
                visible: root.card !== null && !root.card.tiles
                width: items.width
                spacing: 8
                Repeater {
                    model: root.card && !root.card.tiles ? root.card.visibleItems : []
                    delegate: Row {
                        id: itemRow
                        required property var modelData
                        spacing: 8
                        width: items.width
                        SymbolIcon { name: itemRow.modelData.symbol; size: 16 }
                        Text {
                            width: items.width - 24
                            text: itemRow.modelData.name
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 12
                            color: Design.text
                        }
                    }
                }
            }

            Row {
                visible: root.card !== null && root.card.footerShown
                spacing: 12
                width: items.width
                Button {
                    visible: root.card !== null && root.card.toggleText.length > 0
                    flat: true
                    text: root.card ? root.card.toggleText : ""
                    onClicked: root.card.toggleShowAll()
                }
                Text {
                    visible: root.card !== null && root.card.toggleText.length === 0 && root.card.moreText.length > 0
                    text: root.card ? root.card.moreText : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: Design.secondaryText
                }
                Text {
                    visible: root.card !== null && root.card.captionShown
                    width: items.width / 2
                    text: root.card ? root.card.caption : ""
                    textFormat: Text.PlainText
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: Design.secondaryText
                }
            }
        }

        Row {
            id: buttons
            layoutDirection: Qt.RightToLeft
            width: body.width
            spacing: 8
            Button {
                id: confirmButton
                text: root.card ? root.card.confirmLabel : ""
                highlighted: true
                enabled: root.card !== null && !root.card.gated && !root.card.answered
                onClicked: root.card.confirm()
            }
            Text {
                visible: root.card !== null && root.card.gated
                anchors.verticalCenter: confirmButton.verticalCenter
                text: root.card ? root.card.gateNote : ""
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Design.secondaryText
            }
            Button {
                id: cancelButton
                text: root.card ? root.card.cancelLabel : ""
                enabled: root.card !== null && !root.card.answered
                onClicked: root.card.cancel()
            }
        }
    }

    Shortcut {
        sequence: "Escape"
        enabled: root.takesKeys
        onActivated: root.card.cancel()
    }
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: root.takesKeys && root.card.confirmTakesReturn
        onActivated: root.card.confirm()
    }
}
