import QtQuick
import QtQuick.Controls.Material
import Pennaro

// The frame's search: a magnifier in the top bar, and Ctrl+F, open the search across all
// months. Each top bar has one; only the shown one answers the shortcut.
ToolButton {
    id: root

    readonly property alias panel: panel

    function openSearch() {
        panel.openSearch()
    }

    objectName: "searchButton"
    Accessible.name: "Search all months"
    ToolTip.text: "Search all months (Ctrl+F)"
    ToolTip.visible: root.hovered
    ToolTip.delay: Theme.tooltipDelay
    onClicked: root.openSearch()

    contentItem: Icon {
        name: "search"
        size: 24
        color: Theme.textDark
    }

    Shortcut {
        sequence: "Ctrl+F"
        enabled: root.visible
        onActivated: root.openSearch()
    }

    SearchPanel {
        id: panel
        objectName: "searchPanel"
    }
}
