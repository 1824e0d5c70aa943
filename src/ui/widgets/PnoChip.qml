import QtQuick
import QtQuick.Controls.Material
import Pennaro

// A selectable rounded chip for filters and choices.
AbstractButton {
    id: root

    property color tint: Theme.accent

    checkable: true
    implicitHeight: 32
    implicitWidth: root.implicitContentWidth + 28
    font.pixelSize: 13
    font.weight: root.checked ? Font.DemiBold : Font.Medium
    focusPolicy: Qt.StrongFocus
    Accessible.name: root.text

    contentItem: Text {
        text: root.text
        font: root.font
        color: root.checked ? root.tint : Theme.textGrey
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Behavior on color {
            enabled: !Theme.accentMoving
            ColorAnimation {
                duration: 150
            }
        }
    }
    background: Rectangle {
        radius: height / 2
        color: root.checked ? Theme.alpha(root.tint, 28) : Theme.card
        border.width: 1
        border.color: root.checked ? Theme.alpha(root.tint, 120) : Theme.border
        Behavior on color {
            enabled: !Theme.accentMoving
            ColorAnimation {
                duration: 150
            }
        }
    }

    FocusRing {
        objectName: "focusRing"
        shown: root.visualFocus
        cornerRadius: root.height / 2
    }
}
