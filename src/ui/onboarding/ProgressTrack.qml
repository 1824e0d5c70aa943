import QtQuick
import Pennaro

// A rounded bar filled from the left to a fraction of its length.
Rectangle {
    id: root

    property real fraction: 0
    property color fill: Theme.blueGrey

    implicitHeight: 8
    radius: height / 2
    color: Theme.divider

    Rectangle {
        width: parent.width * Math.max(0, Math.min(1, root.fraction))
        height: parent.height
        radius: parent.radius
        color: root.fill
    }
}
