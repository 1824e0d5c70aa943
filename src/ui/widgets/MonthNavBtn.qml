import QtQuick
import QtQuick.Controls.Material
import Pennaro

// One arrow of the month picker: a 28 × 28 target, dimmed and inert while disabled.
AbstractButton {
    id: root

    property string iconName: "chevron_left"
    // The shortcut its tooltip names.
    property string keys

    implicitWidth: 28
    implicitHeight: 28
    focusPolicy: Qt.StrongFocus
    Accessible.name: root.text
    ToolTip.text: root.text + " (" + root.keys + ")"
    ToolTip.visible: root.keys.length > 0 && (root.hovered || root.visualFocus)
    ToolTip.delay: Theme.tooltipDelay

    contentItem: Icon {
        name: root.iconName
        size: 18
        color: root.enabled ? Theme.labelText : Theme.textLight
    }
    background: Rectangle {
        radius: 8
        color: root.enabled && (root.hovered || root.down) ? Theme.alpha(Theme.blueGrey, root.down ? 40 : 20) : "transparent"

        FocusRing {
            shown: root.visualFocus
            cornerRadius: parent.radius
        }
    }
    HoverHandler {
        cursorShape: root.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
