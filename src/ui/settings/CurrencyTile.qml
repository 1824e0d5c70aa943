import QtQuick
import QtQuick.Controls
import Pennaro

// A currency to choose: its symbol large, its code small, its name as tooltip.
AbstractButton {
    id: root

    property string code
    property string symbol
    property string name
    property bool selected: false

    implicitWidth: 68
    implicitHeight: 58
    focusPolicy: Qt.StrongFocus
    // Enter and Return act as Space does.
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    hoverEnabled: true
    Accessible.name: root.name + " (" + root.code + ")"
    Accessible.role: Accessible.RadioButton
    Accessible.checked: root.selected

    ToolTip.visible: root.hovered || root.visualFocus
    ToolTip.text: root.name
    ToolTip.delay: root.visualFocus ? 0 : Theme.tooltipDelay

    contentItem: Column {
        spacing: 1

        HeadingText {
            width: parent.width
            text: root.symbol
            color: root.selected ? "white" : Theme.textDark
            horizontalAlignment: Text.AlignHCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 11
            Behavior on color {
                enabled: !Theme.accentMoving
                ColorAnimation {
                    duration: 150
                }
            }
        }
        CaptionText {
            width: parent.width
            text: root.code
            color: root.selected ? Qt.rgba(1, 1, 1, 0.86) : Theme.textGrey
            font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignHCenter
            Behavior on color {
                enabled: !Theme.accentMoving
                ColorAnimation {
                    duration: 150
                }
            }
        }
    }
    topPadding: 9
    bottomPadding: 9
    leftPadding: 4
    rightPadding: 4

    background: Rectangle {
        radius: 12
        color: root.selected ? Theme.accent : root.hovered ? Theme.divider : Theme.hoverFill
        border.width: 1
        border.color: root.selected ? Theme.accent : Theme.outline

        FocusRing {
            shown: root.visualFocus
            cornerRadius: 12
        }
        Behavior on color {
            enabled: !Theme.accentMoving
            ColorAnimation {
                duration: 150
            }
        }
        Behavior on border.color {
            enabled: !Theme.accentMoving
            ColorAnimation {
                duration: 150
            }
        }
    }
}
