// The main window: the root view of start-up and, once the product is made,
// its shell. It opens at its full size and never goes below the smallest
// size the pages are laid out for.
import QtQuick
import QtQuick.Window
import OstrinDesign
import OstrinAgentUI

Window {
    id: mainWindow
    required property AppState appState
    width: 1320
    height: 880
    minimumWidth: 640
    minimumHeight: 660
    title: "Ostrin Kivo"

    AppRoot {
        anchors.fill: parent
        state: mainWindow.appState
        // The shell makes the page inside its own views, so the component
        // reaches the product through the window, which qmllint cannot follow.
        agentPage: Component {
            AgentPage {
                readonly property var product: mainWindow.appState.product // qmllint disable unqualified
                agent: product.agent
                shown: product.pageShowing("agent").isShown
            }
        }
    }

    // Quitting is never held back, not even while start-up still runs.
    Shortcut {
        sequence: "Ctrl+Q"
        context: Qt.ApplicationShortcut
        onActivated: Qt.quit()
    }
}
