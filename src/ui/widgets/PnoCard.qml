import QtQuick
import QtQuick.Controls.Material
import Pennaro

// The white, rounded surface every page groups its content on.
Pane {
    id: root

    property real radius: Theme.cardRadius

    padding: 16
    Material.elevation: 0
    background: Rectangle {
        color: Theme.card
        radius: root.radius
        border.color: Theme.border
        border.width: 1
    }
}
