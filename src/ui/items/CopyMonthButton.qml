import QtQuick
import QtQuick.Controls.Material
import Pennaro

// "Copy Month" of an item page: opens the dialog that copies every item of one month into
// another of the page's kind, then shows a floating notice.
//   pageKey ("networth", "income", "expense"), accentColor
PnoPillButton {
    id: root

    property string pageKey
    property color accentColor: Theme.accent
    readonly property alias dialog: dialog

    text: "Copy Month"
    iconName: "content_copy"
    tint: root.accentColor
    implicitHeight: 40
    leftPadding: 16
    rightPadding: 16
    Material.elevation: 2
    background: Rectangle {
        implicitHeight: 40
        radius: 16
        color: root.down ? Qt.darker(root.tint, 1.15) : root.hovered ? Qt.darker(root.tint, 1.06) : root.tint
        border.width: root.visualFocus ? 2 : 0
        border.color: Theme.textDark
    }
    onClicked: dialog.openFresh()

    CopyMonthDialog {
        id: dialog
        objectName: "copyMonthDialog"
        pageKey: root.pageKey
        accentColor: root.accentColor
    }
}
