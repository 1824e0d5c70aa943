import QtQuick
import QtQuick.Controls.Material
import Pennaro

// The frame's add button: only on the three item pages. From a 420-pixel window it is
// extended with "Add " and the page's title word; narrower it is a round plus with that text
// as its tooltip. It opens the item form for the page's kind.
//   pageKey, windowWidth
PnoFab {
    id: root

    property string pageKey
    property real windowWidth
    readonly property int kind: ItemForm.kindForPage(root.pageKey)
    readonly property string fullLabel: "Add " + ItemForm.titleWord(root.kind)

    visible: root.kind >= 0
    hoverEnabled: true
    extended: root.windowWidth >= 420
    label: root.fullLabel
    color: Theme.accent
    iconSize: root.extended ? 22 : 24
    radius: root.extended ? 16 : height / 2
    implicitWidth: root.extended ? Math.min(implicitContentWidth + leftPadding + rightPadding, root.windowWidth - 32) : 56
    leftPadding: root.extended ? 18 : 16
    rightPadding: root.extended ? 22 : 16
    onClicked: ItemForm.openAdd(root.kind)

    Shortcut {
        objectName: "newShortcut"
        sequence: "Ctrl+N"
        enabled: root.visible
        onActivated: ItemForm.openAdd(root.kind)
    }
    ToolTip {
        objectName: "addButtonToolTip"
        parent: root
        y: root.height + 6
        x: (root.width - width) / 2
        text: root.fullLabel + " (Ctrl+N)"
        visible: root.hovered || root.visualFocus
        delay: Theme.tooltipDelay
    }
}
