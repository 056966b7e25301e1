// An empty conversation's greeting and its two rows of starters.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OstrinDesign

ColumnLayout {
    id: welcome

    required property var page
    signal asked(string kind)

    spacing: 26

    // Each tile carries the welcome, through which it asks.
    function tiles(starters) {
        return starters.map(starter => ({ starter: starter, owner: welcome }));
    }

    ColumnLayout {
        spacing: 6
        Layout.alignment: Qt.AlignHCenter
        Label {
            objectName: "welcomeGreeting"
            text: welcome.page.greeting()
            textFormat: Text.PlainText
            font.pixelSize: 28
            font.weight: Font.DemiBold
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            visible: text.length > 0
            text: welcome.page.line
            textFormat: Text.PlainText
            opacity: 0.6
            Layout.alignment: Qt.AlignHCenter
        }
    }
    Repeater {
        model: [
            { header: "Noticed on this Mac", starters: welcome.tiles(welcome.page.welcome.noticed),
              placeholders: !welcome.page.welcome.known,
              empty: welcome.page.welcome.known && welcome.page.welcome.noticed.length === 0 },
            { header: "Ask " + Format.appName() + " to…", starters: welcome.tiles(welcome.page.welcome.work), placeholders: false,
              empty: false }
        ]
        delegate: ColumnLayout {
            id: section
            required property var modelData
            spacing: 10
            Layout.fillWidth: true
            Label {
                text: section.modelData.header
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.DemiBold
                opacity: 0.6
                leftPadding: 4
                Accessible.role: Accessible.Heading
            }
            Label {
                visible: section.modelData.empty
                text: "Nothing on this Mac needs a look right now."
                textFormat: Text.PlainText
                font.pixelSize: 13
                opacity: 0.6
                leftPadding: 4
            }
            GridLayout {
                columns: 3
                columnSpacing: 12
                rowSpacing: 12
                Layout.fillWidth: true
                Layout.minimumHeight: section.modelData.empty ? 0 : 96
                Repeater {
                    model: section.modelData.placeholders ? 3 : 0
                    delegate: Rectangle {
                        radius: 16
                        color: Qt.rgba(0.5, 0.5, 0.5, 0.08)
                        Layout.fillWidth: true
                        Layout.preferredHeight: 96
                    }
                }
                Repeater {
                    model: section.modelData.starters
                    delegate: Button {
                        id: tile
                        required property var modelData
                        objectName: "starterTile"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 10
                        Layout.preferredHeight: 96
                        onClicked: tile.modelData.owner.asked(tile.modelData.starter.kind)
                        // The tiles fade in one after another, the second row after the first.
                        SequentialAnimation on opacity {
                            PropertyAction { value: 0 }
                            PauseAnimation { duration: tile.modelData.starter.delay * 1000 }
                            NumberAnimation { to: 1; duration: 250 }
                        }
                        contentItem: ColumnLayout {
                            spacing: 4
                            Label {
                                text: tile.modelData.starter.title
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                font.weight: Font.DemiBold
                                Layout.fillWidth: true
                            }
                            Label {
                                text: tile.modelData.starter.line
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: 12
                                opacity: 0.6
                                Layout.fillWidth: true
                            }
                        }
                    }
                }
            }
        }
    }
}
