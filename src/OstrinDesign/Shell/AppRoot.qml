// The main window's content: the starting view while the live system is
// assembled, the failure view when it cannot be, then the shell of the
// product. Never laid out below 640 by 660.
import QtQuick
import OstrinDesign

Rectangle {
    id: root
    property AppState state: null
    // The agent page, given by the program, which knows the agent module.
    property Component agentPage: null
    color: Design.backdrop
    implicitWidth: 1320
    implicitHeight: 880

    StartingView {
        anchors.fill: parent
        visible: !root.state || root.state.phaseName === "starting"
    }
    FailedView {
        anchors.fill: parent
        visible: root.state !== null && root.state.phaseName === "failed"
        message: root.state ? root.state.message : ""
    }
    Loader {
        id: shellLoader
        anchors.fill: parent
        active: root.state !== null && root.state.phaseName === "ready"
        source: "Shell.qml"
    }
    Binding {
        target: shellLoader.item
        property: "product"
        value: root.state ? root.state.product : null
    }
    Binding {
        target: shellLoader.item
        property: "agentPage"
        value: root.agentPage
    }
}
