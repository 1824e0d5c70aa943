import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// The frame around every page: a top bar and a navigation column from 900 pixels up; a
// narrower top bar and a navigation drawer below that. Resizing switches live.
Item {
    id: root

    readonly property bool wide: root.width >= 900
    // Make the other pages while idle, so a switch only shows one (the app's window).
    property bool makePagesAhead: false
    readonly property alias drawer: drawer

    onWideChanged: {
        if (root.wide)
            drawer.close()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        DesktopTopBar {
            objectName: "desktopTopBar"
            visible: root.wide
            Layout.fillWidth: true
        }
        MobileTopBar {
            objectName: "mobileTopBar"
            visible: !root.wide
            Layout.fillWidth: true
            onMenuRequested: drawer.open()
        }
        SaveWarningBar {
            Layout.fillWidth: true
        }
        OutsideChangeNotice {
            Layout.fillWidth: true
        }
        FallbackNotice {
            Layout.fillWidth: true
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            DesktopSidebarNav {
                objectName: "desktopSidebarNav"
                visible: root.wide
                Layout.preferredWidth: 240
                Layout.fillHeight: true
            }
            Body {
                objectName: "body"
                makeAhead: root.makePagesAhead
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }
    }

    // The item pages' add button and the item form it opens.
    AddItemButton {
        objectName: "addItemButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        pageKey: PageTable.key(App.bodyPage)
        windowWidth: root.width
    }
    ItemFormHost {
        objectName: "itemFormHost"
    }
    AppKeys {
        objectName: "appKeys"
    }

    Drawer {
        id: drawer
        objectName: "navDrawer"
        width: 288
        height: root.height
        edge: Qt.LeftEdge
        Overlay.modal: Scrim {}
        interactive: !root.wide
        focus: true
        padding: 0
        background: Item {}

        Sidebar {
            anchors.fill: parent
            onCloseRequested: drawer.close()
        }
    }
}
