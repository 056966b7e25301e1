// One sidebar row: icon, title on one line, and a count or a badge at the
// trailing end, on a rounded fill while selected. The whole row takes clicks.
import QtQuick
import QtQuick.Controls
import OstrinDesign

Item {
    id: row
    property string title
    property string symbol
    property string folder
    property string trailing
    property bool isBadge: false
    property bool selected: false
    property bool missing: false
    property string help
    signal picked()

    implicitHeight: 28
    implicitWidth: 200

    Rectangle {
        anchors.fill: parent
        radius: Design.radiusSmall
        color: row.selected ? Design.quaternaryFill : "transparent"
    }
    SymbolIcon {
        id: icon
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        size: 18
        name: row.folder.length > 0 ? "folder" : row.symbol
        opacity: row.selected ? 1 : 0.7
    }
    Text {
        id: titleText
        anchors.left: icon.right
        anchors.leftMargin: 8
        anchors.right: trailingText.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        text: row.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: 13
        color: row.missing ? Design.secondaryText : Design.text
    }
    Rectangle {
        anchors.centerIn: trailingText
        visible: row.isBadge && row.trailing.length > 0
        width: trailingText.implicitWidth + 12
        height: trailingText.implicitHeight + 3
        radius: height / 2
        color: Design.quaternaryFill
    }
    Text {
        id: trailingText
        anchors.right: parent.right
        anchors.rightMargin: row.isBadge ? 14 : 8
        anchors.verticalCenter: parent.verticalCenter
        text: row.trailing
        textFormat: Text.PlainText
        font.pixelSize: row.isBadge ? 11 : 12
        font.weight: row.isBadge ? Font.DemiBold : Font.Normal
        color: Design.secondaryText
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: row.picked()
    }
    ToolTip.visible: area.containsMouse && row.help.length > 0 && row.enabled
    ToolTip.text: row.help
    ToolTip.delay: 800
    Accessible.role: Accessible.ListItem
    Accessible.name: row.title
    Accessible.selected: row.selected
}
