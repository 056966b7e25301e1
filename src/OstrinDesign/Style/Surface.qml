// The raised surface cards, tiles and bars sit on: a rounded face with a
// hairline border, drawn without any system material.
import QtQuick
import OstrinDesign

Rectangle {
    id: surface
    property bool inset: false
    radius: Design.radiusCard
    color: surface.inset ? Design.quaternaryFill : Design.glassFill
    border.width: surface.inset ? 0 : 0.75
    border.color: Design.glassBorder
}
