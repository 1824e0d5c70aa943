import QtQuick
import QtQuick.Controls.Material
import Pennaro

// The small grey "Clear all" text button of the filter bars.
AbstractButton {
    id: root

    text: "Clear all"
    implicitHeight: 32
    implicitWidth: root.implicitContentWidth + 16
    focusPolicy: Qt.StrongFocus
    Accessible.name: root.text

    contentItem: HintText {
        text: root.text
        color: root.hovered ? Theme.textDark : Theme.textGrey
        font.weight: Font.Medium
        font.underline: root.visualFocus
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Item {}
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    FocusRing {
        objectName: "focusRing"
        shown: root.visualFocus
        cornerRadius: 8
    }
}
