import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// The narrow layout's top bar: menu button, logo and the page title.
Rectangle {
    id: root

    signal menuRequested

    implicitHeight: 60
    color: Theme.card

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.border
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        spacing: 8

        ToolButton {
            objectName: "menuButton"
            Accessible.name: "Open navigation"
            ToolTip.text: "Open navigation"
            ToolTip.visible: hovered
            ToolTip.delay: Theme.tooltipDelay
            onClicked: root.menuRequested()

            contentItem: Icon {
                name: "menu"
                size: 24
                color: Theme.textDark
            }
        }
        AppLogo {
            size: 34
            onTapped: App.openPage(Page.Dashboard)
        }
        HeadingText {
            objectName: "pageTitle"
            Layout.fillWidth: true
            Layout.leftMargin: 4
            text: App.pageTitle
            elide: Text.ElideRight
            maximumLineCount: 1
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
            Accessible.name: App.pageTitle
        }
        SearchButton {}
        HistoryButtons {}
    }
}
