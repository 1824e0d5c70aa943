import QtQuick
import QtQuick.Controls.Material
import Pennaro

// The square confirm and cancel buttons beside the new-category field.
AbstractButton {
    id: root

    property string iconName
    property color fill: Theme.card
    property color iconColor: Theme.textGrey
    property bool bordered: false

    implicitWidth: 48
    implicitHeight: 48
    focusPolicy: Qt.StrongFocus
    Accessible.name: root.text

    contentItem: Icon {
        name: root.iconName
        size: 22
        color: root.iconColor
    }
    background: Rectangle {
        radius: 10
        color: root.down ? Qt.darker(root.fill, 1.1) : root.fill
        border.width: root.bordered ? 1 : 0
        border.color: Theme.outline

        FocusRing {
            shown: root.visualFocus
            cornerRadius: 10
        }
    }
    ToolTip.visible: root.hovered && root.text.length > 0
    ToolTip.text: root.text
    ToolTip.delay: Theme.tooltipDelay
}
