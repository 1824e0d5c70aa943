import QtQuick
import QtQuick.Controls
import Pennaro

// An accent colour to choose; the chosen one wears a white ring and a soft glow of its colour.
AbstractButton {
    id: root

    property color swatchColor
    property bool selected: false

    implicitWidth: 30
    implicitHeight: 30
    focusPolicy: Qt.StrongFocus
    // Enter and Return act as Space does.
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    hoverEnabled: true
    Accessible.name: "Accent colour " + root.swatchColor
    Accessible.role: Accessible.RadioButton
    Accessible.checked: root.selected

    background: Item {
        SoftShadow {
            anchors.fill: parent
            cornerRadius: width / 2
            center: 3.5
            blur: 1.4
            color: Theme.alpha(root.swatchColor, 150)
            opacity: root.selected ? 1 : 0
            Behavior on opacity {
                NumberAnimation {
                    duration: 150
                }
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: root.swatchColor
            scale: root.hovered && !root.selected ? 1.08 : 1
            Behavior on scale {
                NumberAnimation {
                    duration: 150
                }
            }
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: 3
            radius: width / 2
            color: "transparent"
            border.width: 2.5
            border.color: "white"
            opacity: root.selected ? 1 : 0
            Behavior on opacity {
                NumberAnimation {
                    duration: 150
                }
            }
        }
        FocusRing {
            shown: root.visualFocus
            cornerRadius: root.width / 2
        }
    }
}
