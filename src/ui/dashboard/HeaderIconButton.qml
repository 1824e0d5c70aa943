import QtQuick
import QtQuick.Controls.Material
import Pennaro

// A 28 x 28 icon button for a card's header, with a tooltip.
AbstractButton {
    id: root

    property string iconName: "add"
    property string tip

    implicitWidth: 28
    implicitHeight: 28
    focusPolicy: Qt.StrongFocus
    Accessible.name: root.tip
    ToolTip.visible: root.hovered && root.tip.length > 0
    ToolTip.text: root.tip
    ToolTip.delay: Theme.tooltipDelay

    contentItem: Icon {
        name: root.iconName
        size: 18
        color: Theme.textGrey
    }
    background: Rectangle {
        radius: 14
        color: root.down ? Theme.alpha(Theme.textGrey, 40)
                         : root.hovered ? Theme.alpha(Theme.textGrey, 20) : "transparent"

        FocusRing {
            shown: root.visualFocus
            cornerRadius: parent.radius
        }
    }
}
