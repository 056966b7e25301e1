// The sidebar: the groups of its model with their headers, the sandbox badge
// when the program runs on a sandbox, and the selected row. Picking a row
// asks the model, which mirrors the product's page.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import OstrinDesign

Rectangle {
    id: column
    property SidebarModel model: null
    color: "transparent"
    Accessible.name: "Sidebar"

    ScrollView {
        anchors.fill: parent
        anchors.topMargin: 12
        clip: true
        Column {
            width: column.width - 16
            x: 8
            spacing: 2
            Text {
                visible: column.model !== null && column.model.sandboxFolder.length > 0
                leftPadding: 8
                text: "Sandbox"
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.weight: Font.DemiBold
                color: Design.secondaryText
            }
            Repeater {
                model: column.model ? column.model.groups : []
                delegate: Column {
                    id: group
                    required property var modelData
                    width: parent.width
                    spacing: 2
                    Text {
                        visible: group.modelData.title.length > 0
                        leftPadding: 8
                        topPadding: 10
                        text: group.modelData.title
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: Design.secondaryText
                        Accessible.role: Accessible.Heading
                    }
                    Repeater {
                        model: group.modelData.entries
                        delegate: SidebarRow {
                            required property var modelData
                            width: group.width
                            title: modelData.title
                            symbol: modelData.symbol
                            folder: modelData.folder
                            trailing: modelData.trailing
                            isBadge: modelData.isBadge
                            selected: modelData.selected
                            missing: modelData.missing
                            help: modelData.help
                            onPicked: column.model.pick(modelData.key)
                        }
                    }
                }
            }
        }
    }
}
