// A page that is not built yet: its title and a line that says so.
import QtQuick
import OstrinDesign

Item {
    id: placeholder
    property string page
    readonly property var titles: ({
        "home": "Home", "agent": "Agent", "storage": "Storage", "health": "Health",
        "activity": "Activity", "routines": "Routines", "knowledge": "What Ostrin Kivo knows",
        "privacy": "Privacy", "settings": "Settings"
    })
    Column {
        anchors.centerIn: parent
        spacing: 8
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: placeholder.titles[placeholder.page] || ""
            textFormat: Text.PlainText
            font.pixelSize: 22
            font.weight: Font.DemiBold
            color: Design.text
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "This page comes in a later version."
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Design.secondaryText
        }
    }
}
