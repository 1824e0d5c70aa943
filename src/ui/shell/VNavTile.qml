import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// One navigation entry: icon and label, tinted and marked with a chevron when selected.
AbstractButton {
    id: root

    required property string key
    required property string label
    required property string iconName
    property bool selected: App.page === root.key
    property color accent: Theme.accent

    readonly property color tint: root.selected ? root.accent : Theme.textGrey

    implicitHeight: 44
    implicitWidth: 200
    leftPadding: 14
    rightPadding: 10
    text: root.label
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.PageTab
    Accessible.name: root.label
    Accessible.selected: root.selected

    contentItem: RowLayout {
        spacing: 12

        Icon {
            name: root.iconName
            size: 18
            color: root.tint
            Behavior on color {
                enabled: !Theme.accentMoving
                ColorAnimation {
                    duration: 180
                }
            }
        }
        BodyText {
            objectName: "tileLabel"
            Layout.fillWidth: true
            text: root.label
            elide: Text.ElideRight
            maximumLineCount: 1
            color: root.tint
            font.weight: root.selected ? Font.Bold : Font.Medium
            Behavior on color {
                enabled: !Theme.accentMoving
                ColorAnimation {
                    duration: 180
                }
            }
        }
        Icon {
            objectName: "chevron"
            name: "chevron_right"
            size: 18
            color: root.accent
            opacity: root.selected ? 1 : 0
            Behavior on opacity {
                NumberAnimation {
                    duration: 180
                }
            }
        }
    }

    background: Rectangle {
        objectName: "tileBackground"
        radius: 12
        color: root.selected ? Theme.alpha(root.accent, 20)
                             : root.hovered ? Theme.alpha(Theme.textGrey, 12) : "transparent"
        border.width: 1
        border.color: root.selected ? Theme.alpha(root.accent, 40) : "transparent"
        Behavior on color {
            enabled: !Theme.accentMoving
            ColorAnimation {
                duration: 180
            }
        }
        Behavior on border.color {
            enabled: !Theme.accentMoving
            ColorAnimation {
                duration: 180
            }
        }
    }

    FocusRing {
        objectName: "focusRing"
        shown: root.visualFocus
        cornerRadius: 12
    }
}
