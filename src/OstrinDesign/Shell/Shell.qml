// The window once start-up is done: the sidebar beside a stack of the pages
// the person has opened. Pages stay alive while hidden: a hidden page is
// transparent, beneath the front page, blocked from clicks and not enabled,
// so it takes no key and no shortcut. A page opened for the first time is
// built beneath the one in front, which stays until the new page reports
// that it was drawn.
//
// The product gives: page, stillInFront ("" for none), visited (page texts),
// readying, makingStep, settingsMade, busyRequest ("" for none),
// availability (the agent's, as text), sidebar (a SidebarModel), and the
// calls pageShowing(page), pageAppeared(page, step), reportWindowWidth(width)
// and clearBusyRequest().
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import OstrinDesign

Item {
    id: shell
    property var product: null
    property Component agentPage: null
    readonly property string page: shell.product ? shell.product.page : "agent"
    readonly property string stillInFront: shell.product ? shell.product.stillInFront : ""
    readonly property var hosted: shell.product ? ShellRules.hosted(shell.page, shell.stillInFront, shell.product.visited) : []
    readonly property string unavailable: shell.product && shell.product.availability !== "ready" ? shell.product.availability : ""

    onWidthChanged: if (shell.product) shell.product.reportWindowWidth(shell.width)

    SidebarColumn {
        id: sidebar
        width: 236
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        model: shell.product ? shell.product.sidebar : null
    }

    Item {
        id: detail
        anchors.left: sidebar.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        Repeater {
            model: ["home", "agent", "storage", "health", "activity", "routines", "knowledge", "privacy", "settings"]
            delegate: Item {
                id: slot
                required property string modelData
                readonly property bool isHosted: shell.hosted.indexOf(slot.modelData) >= 0
                readonly property bool inFront: shell.product !== null
                    && ShellRules.isInFront(slot.modelData, shell.page, shell.stillInFront,
                                            shell.product.readying, shell.product.makingStep)
                readonly property int makingStep: shell.product
                    ? ShellRules.makingStep(slot.modelData, shell.page, shell.stillInFront,
                                            shell.product.readying, shell.product.makingStep)
                    : -1
                readonly property PageShowing showing: slot.isHosted && shell.product ? shell.product.pageShowing(slot.modelData) : null
                anchors.fill: parent
                opacity: slot.inFront ? 1 : 0
                z: slot.inFront ? 1 : 0
                enabled: slot.showing ? slot.showing.isEnabled : true
                Accessible.ignored: slot.makingStep < 0 && !slot.inFront && slot.modelData !== "settings"

                Loader {
                    id: pageLoader
                    anchors.fill: parent
                    active: slot.isHosted
                    source: "PageView.qml"
                }
                Binding { target: pageLoader.item; property: "page"; value: slot.modelData }
                Binding { target: pageLoader.item; property: "product"; value: shell.product }
                Binding { target: pageLoader.item; property: "agentPage"; value: shell.agentPage }
                Binding { target: pageLoader.item; property: "showing"; value: slot.showing }
                Binding { target: pageLoader.item; property: "unavailable"; value: shell.unavailable }
                // A hidden or half-built page takes no clicks.
                MouseArea {
                    anchors.fill: parent
                    visible: !slot.inFront
                    acceptedButtons: Qt.AllButtons
                    hoverEnabled: true
                }
                Repeater {
                    model: slot.makingStep >= 0 ? [slot.makingStep] : []
                    delegate: Item {
                        required property int modelData
                        width: 0
                        height: 0
                        Component.onCompleted: shell.product.pageAppeared(slot.modelData, modelData)
                    }
                }
                Connections {
                    target: shell.product
                    enabled: slot.modelData === "settings"
                    function onSettingsMadeChanged() {
                        pageLoader.active = false;
                        pageLoader.active = Qt.binding(function() { return slot.isHosted; });
                    }
                }
            }
        }
    }

    Dialog {
        id: busyAlert
        anchors.centerIn: parent
        width: 400
        modal: true
        visible: shell.product !== null && shell.product.busyRequest.length > 0
        title: ShellRules.busyTitle
        standardButtons: Dialog.Ok
        onClosed: if (shell.product) shell.product.clearBusyRequest()
        Text {
            width: busyAlert.availableWidth
            text: ShellRules.busyMessage(shell.product ? shell.product.busyRequest : "")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Design.text
        }
    }
}
