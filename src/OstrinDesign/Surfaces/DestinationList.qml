// Everything that would leave this computer before a step runs: one entry
// per destination with the words or what would be sent, and who would see
// the person's address.
pragma ComponentBehavior: Bound
import QtQuick
import OstrinDesign

Column {
    id: list
    property var destinations: []
    property string whoSeesAddress
    property bool compact: false
    spacing: list.compact ? 8 : 12

    Repeater {
        model: list.destinations
        delegate: Column {
            id: entry
            required property var modelData
            width: list.width
            spacing: 5
            Accessible.role: Accessible.StaticText
            Accessible.name: entry.modelData.destination
            Text {
                width: entry.width
                text: entry.modelData.destination
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: list.compact ? 12 : 13
                font.weight: Font.DemiBold
                color: Design.text
            }
            Rectangle {
                visible: entry.modelData.hasWords || entry.modelData.hasWhat
                width: entry.width
                height: quoted.implicitHeight + (list.compact ? 8 : 12)
                radius: list.compact ? 8 : 10
                color: Design.quaternaryFill
                Text {
                    id: quoted
                    anchors.fill: parent
                    anchors.leftMargin: list.compact ? 9 : 11
                    anchors.rightMargin: list.compact ? 9 : 11
                    anchors.topMargin: list.compact ? 4 : 6
                    text: entry.modelData.hasWords ? "\u201C" + entry.modelData.words + "\u201D" : entry.modelData.what
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: list.compact ? 12 : 13
                    color: Design.text
                }
            }
            Text {
                visible: entry.modelData.note.length > 0
                width: entry.width
                text: entry.modelData.note
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 11
                color: Design.secondaryText
            }
        }
    }
    Text {
        visible: list.whoSeesAddress.length > 0
        width: list.width
        text: list.whoSeesAddress
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: list.compact ? 11 : 12
        color: Design.secondaryText
    }
}
