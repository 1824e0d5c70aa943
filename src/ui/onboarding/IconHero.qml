import QtQuick
import Pennaro

// A slide's hero: its icon in the slide colour inside two circles tinted with that colour.
Rectangle {
    id: root

    property string iconName
    property color tint: Theme.blueGrey

    implicitWidth: 116
    implicitHeight: 116
    radius: width / 2
    color: Theme.alpha(root.tint, 22)

    Rectangle {
        anchors.centerIn: parent
        width: 78
        height: 78
        radius: width / 2
        color: Theme.alpha(root.tint, 44)

        Icon {
            anchors.centerIn: parent
            name: root.iconName
            size: 42
            color: root.tint
        }
    }
}
