import QtQuick
import Pennaro

// The drawer's white, rounded panel.
Item {
    id: root

    signal closeRequested

    Rectangle {
        anchors.fill: parent
        anchors.margins: 12
        radius: 24
        color: Theme.card

        SidebarContent {
            anchors.fill: parent
            anchors.margins: 8
            anchors.topMargin: 12
            anchors.bottomMargin: 12
            onCloseRequested: root.closeRequested()
        }
    }
}
