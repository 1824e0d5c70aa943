import QtQuick
import Pennaro

// A small pill naming a kind, in the kind's colour on a faint fill of it.
Item {
    id: root

    property string label
    property color color: Theme.blueGrey

    implicitWidth: badgeText.implicitWidth + 16
    implicitHeight: badgeText.implicitHeight + 6

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.alpha(root.color, 24)
    }
    CaptionText {
        id: badgeText
        anchors.centerIn: parent
        text: root.label
        color: root.color
        font.weight: Font.DemiBold
    }
}
