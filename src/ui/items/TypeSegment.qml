import QtQuick
import QtQuick.Controls.Material
import Pennaro

// One type choice of the item form: filled with the accent colour while chosen.
AbstractButton {
    id: root

    property bool chosen: false
    property color accentColor: Theme.accent

    implicitHeight: 44
    focusPolicy: Qt.StrongFocus
    Accessible.name: root.text
    Accessible.checkable: true
    Accessible.checked: root.chosen

    contentItem: BodyText {
        text: root.text
        color: root.chosen ? "white" : Theme.textGrey
        font.weight: root.chosen ? Font.Bold : Font.Medium
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        radius: 12
        color: root.chosen ? root.accentColor : Theme.pageBackground
        border.width: root.chosen ? 0 : 1.5
        border.color: Theme.outline

        FocusRing {
            shown: root.visualFocus
            cornerRadius: 12
        }
        Behavior on color {
            ColorAnimation {
                duration: 150
            }
        }
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
