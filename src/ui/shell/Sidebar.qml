import QtQuick
import Pennaro

// The drawer's white, rounded panel. Its content is made when the drawer first opens: wide
// windows never need it, and the start waits for less.
Item {
    id: root

    // Set on the first opening; the content then stays, so later openings are as quick as
    // before.
    property bool opened: false

    signal closeRequested

    onVisibleChanged: {
        if (root.visible)
            root.opened = true
    }
    Component.onCompleted: root.opened = root.visible

    Rectangle {
        anchors.fill: parent
        anchors.margins: 12
        radius: 24
        color: Theme.card

        // Unbound: Qt 6.4's Loader refuses a bound component ("Cannot instantiate bound
        // component outside its creation context").
        Loader {
            anchors.fill: parent
            anchors.margins: 8
            anchors.topMargin: 12
            anchors.bottomMargin: 12
            active: root.opened

            sourceComponent: Component {
                SidebarContent {
                    onCloseRequested: root.closeRequested() // qmllint disable unqualified
                }
            }
        }
    }
}
