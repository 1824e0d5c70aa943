import QtQuick
import QtQuick.Controls.Material
import Pennaro

// A fully rounded button; filled with the tint or, when outlined, bordered in it.
Button {
    id: root

    property color tint: Theme.accent
    property bool outlined: false
    property string iconName
    property bool busy: false

    implicitHeight: 44
    leftPadding: 20
    rightPadding: 20
    font.pixelSize: 14
    font.weight: Font.DemiBold
    font.capitalization: Font.MixedCase
    Accessible.name: root.text

    // The ids inside make this item immediate, which is intended: it replaces the style's own.
    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: row.implicitWidth
        implicitHeight: Math.max(row.implicitHeight, 20)

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            visible: !root.busy

            Icon {
                visible: root.iconName.length > 0
                name: root.iconName
                size: 18
                color: label.color
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                id: label
                text: root.text
                font: root.font
                color: {
                    if (!root.enabled)
                        return Theme.textLight
                    return root.outlined ? root.tint : "white"
                }
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        BusyIndicator {
            objectName: "busyIndicator"
            anchors.centerIn: parent
            width: 20
            height: 20
            padding: 0
            visible: root.busy
            running: root.busy
            Material.accent: root.outlined ? root.tint : "white"
        }
    }
    FocusRing {
        objectName: "focusRing"
        shown: root.visualFocus
        cornerRadius: root.height / 2
    }

    background: Rectangle {
        implicitHeight: 44
        radius: height / 2
        color: {
            if (root.outlined)
                return root.down ? Theme.alpha(root.tint, 30) : root.hovered ? Theme.alpha(root.tint, 14) : "transparent"
            if (!root.enabled && !root.busy)
                return Theme.disabledFill
            return root.down ? Qt.darker(root.tint, 1.15) : root.hovered ? Qt.darker(root.tint, 1.06) : root.tint
        }
        border.width: root.outlined ? 1 : 0
        border.color: root.enabled ? root.tint : Theme.border
        Behavior on color {
            enabled: !Theme.accentMoving
            ColorAnimation {
                duration: 150
            }
        }
    }
}
