import QtQuick
import Pennaro

// The wide layout's navigation column.
Rectangle {
    id: root

    color: Theme.card

    Rectangle {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: 1
        color: Theme.border
    }
    NavTiles {
        anchors.fill: parent
        anchors.margins: 12
        anchors.rightMargin: 13
        onNavigated: key => App.setPage(key)
    }
}
