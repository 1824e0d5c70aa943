import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// The extended floating add button: plus icon and label, white on the given colour.
RoundButton {
    id: root

    property string label: "Add"
    property color color: Theme.accent
    // Narrow windows show only the plus.
    property bool extended: true
    property real iconSize: 22

    text: root.label
    radius: 16
    leftPadding: root.extended ? 18 : 16
    rightPadding: root.extended ? 22 : 16
    topPadding: 16
    bottomPadding: 16
    implicitHeight: 56
    Material.background: root.color
    Material.foreground: "white"
    Material.elevation: 4
    font.pixelSize: 14
    font.weight: Font.DemiBold
    font.capitalization: Font.MixedCase
    Accessible.name: root.label

    FocusRing {
        objectName: "focusRing"
        shown: root.visualFocus
        cornerRadius: root.radius
    }

    contentItem: RowLayout {
        spacing: 6

        Icon {
            name: "add"
            size: root.iconSize
            color: "white"
        }
        Text {
            visible: root.extended
            text: root.label
            color: "white"
            font: root.font
        }
    }
}
