import QtQuick
import QtQuick.Controls.Material
import Pennaro

// One of the frame's Undo and Redo buttons: an icon whose tooltip and name say the change.
ToolButton {
    id: root

    required property string iconName
    required property string label

    focusPolicy: Qt.StrongFocus
    Accessible.name: root.label
    ToolTip.text: root.label
    ToolTip.visible: root.hovered || root.visualFocus
    ToolTip.delay: 600

    contentItem: Icon {
        name: root.iconName
        size: 22
        color: root.enabled ? Theme.textDark : Theme.alpha(Theme.textGrey, 110)
    }
}
