import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// The drawer's header, then the navigation; choosing a page closes the drawer.
ColumnLayout {
    id: root

    signal closeRequested

    function go(key: string) {
        App.setPage(key)
        root.closeRequested()
    }

    spacing: 8

    RowLayout {
        Layout.fillWidth: true
        spacing: 10

        AppLogo {
            size: 38
            onTapped: {
                App.openPage(Page.Dashboard)
                root.closeRequested()
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            HeadingText {
                Layout.fillWidth: true
                text: "Pennaro"
                elide: Text.ElideRight
            }
            HintText {
                Layout.fillWidth: true
                text: "Personal finance overview"
                elide: Text.ElideRight
            }
        }
        ToolButton {
            objectName: "closeDrawerButton"
            implicitWidth: 34
            implicitHeight: 34
            padding: 6
            Accessible.name: "Close navigation"
            ToolTip.text: "Close navigation"
            ToolTip.visible: hovered
            ToolTip.delay: Theme.tooltipDelay
            onClicked: root.closeRequested()

            contentItem: Icon {
                name: "close"
                size: 20
                color: Theme.textGrey
            }
        }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        implicitHeight: 1
        color: Theme.divider
    }
    NavTiles {
        Layout.fillWidth: true
        Layout.fillHeight: true
        onNavigated: key => root.go(key)
    }
}
