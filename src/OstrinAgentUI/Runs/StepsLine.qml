// The first row of a run card: where the run stands, in one line.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

RowLayout {
    id: line

    required property var card
    signal undoRequested()
    signal stopRequested()

    spacing: 12
    height: 36

    Label {
        id: mark
        objectName: "stepsLineMark"
        // A step that works turns only once it has worked for 0.45 s, so a quick one never does.
        property bool cameIn: false
        Timer {
            interval: 450
            running: line.card.lineRunning === true
            onRunningChanged: if (!running) mark.cameIn = false
            onTriggered: mark.cameIn = true
        }
        RotationAnimation on rotation {
            running: mark.cameIn
            from: 0
            to: 360
            duration: 1400
            loops: Animation.Infinite
            onRunningChanged: if (!running) mark.rotation = 0
        }
        text: line.card.lineMark ?? ""
        textFormat: Text.PlainText
        font.pixelSize: 17
        Layout.preferredWidth: 22
        horizontalAlignment: Text.AlignHCenter
        color: line.card.lineMarkStyle === "green" ? "#2e9d4f"
             : line.card.lineMarkStyle === "red" ? "#d6403a"
             : line.card.lineMarkStyle === "orange" ? "#e58a00"
             : line.card.lineMarkStyle === "primary" ? palette.windowText : "#8a8a8e"
        Accessible.name: line.card.lineMarkLabel ?? ""
    }
    Label {
        objectName: "stepsLineText"
        text: line.card.lineText ?? ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 15
        opacity: line.card.lineQuiet ? 0.6 : 1
        Layout.fillWidth: !line.card.lineSteps
    }
    Label {
        visible: !!line.card.lineSteps
        text: line.card.lineSteps ?? ""
        textFormat: Text.PlainText
        font.pixelSize: 13
        opacity: 0.45
        Layout.fillWidth: true
    }
    Label {
        visible: line.card.lineTotal !== undefined && line.card.lineTotal !== null
        text: visible ? line.card.lineDone + " of " + line.card.lineTotal : ""
        textFormat: Text.PlainText
        font.pixelSize: 13
    }
    Button {
        visible: !!line.card.undoTitle
        text: line.card.undoTitle ?? ""
        onClicked: line.undoRequested()
    }
    Button {
        objectName: "cardStop"
        visible: line.card.working === true && line.card.stopping !== true
        text: "Stop"
        flat: true
        onClicked: line.stopRequested()
    }
}
