import QtQuick
import Pennaro

// A small pill naming a kind, in the kind's colour on a faint fill of it. A long name is cut
// with "…" so the pill stays inside what holds it.
Item {
    id: root

    property string label
    property color color: Theme.blueGrey

    implicitWidth: badgeText.implicitWidth + 16
    width: Math.min(root.implicitWidth, root.parent ? root.parent.width : root.implicitWidth)
    implicitHeight: badgeText.implicitHeight + 6

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.alpha(root.color, 24)
    }
    CaptionText {
        id: badgeText
        anchors.centerIn: parent
        width: Math.min(badgeText.implicitWidth, root.width - 16)
        elide: Text.ElideRight
        text: root.label
        color: root.color
        font.weight: Font.DemiBold
    }
}
