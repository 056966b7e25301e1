// The switchboard that turns a page into its view: the agent page as the
// program gives it, every other page a placeholder until it is built.
import QtQuick
import OstrinDesign

Item {
    id: view
    property string page
    property var product: null
    property Component agentPage: null
    property PageShowing showing: null
    property string unavailable: ""

    Loader {
        anchors.fill: parent
        active: view.page === "agent"
        sourceComponent: view.agentPage
    }
    PagePlaceholder {
        anchors.fill: parent
        visible: view.page !== "agent" && view.page !== "home"
        page: view.page
    }
}
