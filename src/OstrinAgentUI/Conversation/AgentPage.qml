// The page in which the person talks to the agent: the thread of turns under
// a header (the orb with the welcome, or why the agent cannot run), and the
// composer at the foot. Without a model the composer stays, since file
// requests are read and carried out by code; once the conversation has turns
// a bar above it says why the agent itself cannot run.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OstrinDesign

Item {
    id: page

    required property var agent
    // Whether the page is on screen; its shortcuts act only then.
    property bool shown: true
    signal settingsRequested(string address)
    signal homeRequested()

    readonly property var runs: agent.runs
    readonly property bool hasTurns: runs.thread.length > 0
    readonly property real viewHeight: thread.height
    property string text: ""
    property var attachments: []
    // One row per run of the thread; each carries the page it reads from.
    readonly property var rows: runs.thread.map((id, index, all) => ({
        runId: id, page: page, newest: index === all.length - 1, only: all.length === 1 }))

    function scrollToNewTurn() {
        page.scroll(page.agent.threadChanged());
    }
    function send() {
        if (page.runs.sendWords(page.text, page.attachments) !== "") {
            page.text = "";
            page.attachments = [];
        }
    }
    function toLatest() {
        thread.contentY = Math.max(0, thread.contentHeight - thread.height);
    }
    // Carries out a scroll target of the page's following.
    function scroll(target) {
        if (target === "top") {
            thread.contentY = 0;
        } else if (target === "latest") {
            page.toLatest();
        } else if (target !== "") {
            const index = page.runs.thread.indexOf(target);
            const row = index >= 0 ? turns.itemAt(index) : null;
            if (row) thread.contentY = Math.min(row.y + column.y, Math.max(0, thread.contentHeight - thread.height));
        }
    }

    Flickable {
        id: thread
        objectName: "thread"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: composerArea.top
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(760, thread.width - 48)
            x: (thread.width - width) / 2
            spacing: 0

            Rectangle {
                objectName: "orb"
                readonly property real shownSize: page.hasTurns ? 44 : 132
                Layout.topMargin: page.hasTurns ? 8 : Math.max((page.height - 132 - 564) * 0.5, 16)
                Layout.bottomMargin: page.hasTurns ? 6 : 22
                Layout.alignment: Qt.AlignHCenter
                visible: page.agent.ready || page.hasTurns
                implicitWidth: shownSize
                implicitHeight: shownSize
                radius: shownSize / 2
                gradient: Gradient {
                    GradientStop { position: 0; color: "#b3a6ff" }
                    GradientStop { position: 1; color: "#8e7cff" }
                }
                opacity: page.runs.activity === "idle" || page.runs.activity === "done" ? 0.85 : 1
                Accessible.ignored: true
            }
            Welcome {
                visible: page.agent.ready && !page.hasTurns
                page: page.agent
                Layout.fillWidth: true
                onAsked: (kind) => { if (page.agent.askStarter(kind) !== "") page.text = ""; }
            }
            AgentUnavailablePanel {
                visible: !page.agent.ready && !page.hasTurns
                page: page.agent
                Layout.topMargin: Math.max((page.height - 330) * 0.5, 24)
                Layout.maximumWidth: 560
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignHCenter
                onSettingsRequested: (address) => page.settingsRequested(address)
                onHomeRequested: page.homeRequested()
            }
            Repeater {
                id: turns
                model: page.rows
                delegate: TurnView {
                    required property var modelData
                    model: modelData.page.runs
                    runId: modelData.runId
                    active: modelData.page.shown && modelData.newest
                    // The newest turn fills the view, so scrolling to the end shows it from its top.
                    minimumHeight: modelData.newest ? modelData.page.viewHeight - (modelData.only ? 58 : 0) : 0
                    Layout.fillWidth: true
                }
            }
        }

        // Following keeps the end of a growing answer in view until the person scrolls away.
        onContentHeightChanged: if (page.agent.isFollowing && !moving) page.toLatest()
        onContentYChanged: page.agent.setAtLatest(contentY + height >= contentHeight - 24)
        onMovingChanged: page.agent.ownerScrolling(moving)
    }

    Button {
        objectName: "latestButton"
        visible: page.hasTurns && page.agent.showsBackToLatest
        text: "↓"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: composerArea.top
        anchors.bottomMargin: 8
        onClicked: page.scroll(page.agent.backToLatest())
        ToolTip.visible: hovered
        ToolTip.text: "Back to the latest"
    }

    Item {
        id: composerArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: (bar.visible ? bar.implicitHeight + 8 : 0) + composer.implicitHeight + 24

        AgentUnavailableBar {
            id: bar
            visible: !page.agent.ready && page.hasTurns
            page: page.agent
            width: Math.min(640, parent.width - 48)
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 8
            onSettingsRequested: (address) => page.settingsRequested(address)
        }
        // The bar is not told the agent's availability: requests about files
        // are read and carried out by code, with or without a model.
        PromptBar {
            id: composer
            objectName: "composer"
            enabled: page.shown
            width: Math.min(640, parent.width - 48)
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: bar.visible ? bar.bottom : parent.top
            anchors.topMargin: 8
            isRunning: page.runs.isWorking
            attachments: page.attachments
            onTextChanged: page.text = text
            onSend: page.send()
            onStop: page.runs.stopCurrent()
            onRemoveAttachment: (path) => { page.attachments = page.attachments.filter(kept => kept !== path); }
            onFilesDropped: (paths) => { page.attachments = page.attachments.concat(paths); }
        }
    }

    onTextChanged: if (composer.text !== page.text) composer.text = page.text
    onShownChanged: if (shown) page.scroll(page.agent.pageShown())
    Connections {
        target: page.runs
        function onThreadChanged() { newTurn.restart(); }
        function onRevealedChanged() { page.scroll(page.agent.revealed()); }
        function onAskFocusRequestsChanged() { composer.focusField(); }
        function onAttachRequestsChanged() {
            const added = page.runs.takeWaitingAttachments(page.attachments);
            if (added.length > 0) {
                page.attachments = page.attachments.concat(added);
                composer.focusField();
            }
        }
    }
    // A new turn is scrolled to once the column has laid it out.
    Timer {
        id: newTurn
        interval: 0
        onTriggered: page.scrollToNewTurn()
    }
    Component.onCompleted: composer.focusField()
}
