import QtQuick
import QtQuick.Controls.Material
import Pennaro

// A compact rounded button: its text in `tint` on a light `fill` (e.g. red on light red for
// Delete). Properties: text, tint, fill.
Button {
    id: root

    property color tint: Theme.negative
    property color fill: Theme.alpha(root.tint, 28)

    implicitHeight: 36
    leftPadding: 16
    rightPadding: 16
    topPadding: 0
    bottomPadding: 0
    font.pixelSize: 13
    font.weight: Font.DemiBold
    font.capitalization: Font.MixedCase
    Accessible.name: root.text

    contentItem: Text {
        text: root.text
        font: root.font
        color: root.tint
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        implicitHeight: 36
        radius: 10
        color: root.down ? Qt.darker(root.fill, 1.08) : root.hovered ? Qt.darker(root.fill, 1.04) : root.fill

        FocusRing {
            shown: root.visualFocus
            cornerRadius: parent.radius
        }
    }
}
