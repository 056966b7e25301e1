// A symbol drawn by the desktop's icon theme.
import QtQuick
import OstrinDesign

Image {
    id: symbolIcon
    property string name
    property real size: 18
    width: symbolIcon.size
    height: symbolIcon.size
    sourceSize.width: symbolIcon.size * 2
    sourceSize.height: symbolIcon.size * 2
    fillMode: Image.PreserveAspectFit
    smooth: true
    // Theme icons are drawn once per image; the process-wide pixmap cache
    // would keep every symbol ever shown until the process ends.
    cache: false
    source: symbolIcon.name.length > 0 ? Design.symbol(symbolIcon.name) : ""
}
