import QtQuick
import QtQuick.Controls
import Pennaro

// A link line: its title and address; pressing anywhere on it copies the address.
AbstractButton {
    id: root

    property string title
    property string shownAddress
    property bool last: false

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 0
    Accessible.name: root.title
    Accessible.description: root.shownAddress
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        anchors.fill: parent
        anchors.leftMargin: -8
        anchors.rightMargin: -8
        anchors.bottomMargin: root.last ? 0 : 1
        radius: 8
        color: root.down ? Theme.divider : root.hovered ? Theme.hoverFill : "transparent"

        FocusRing {
            shown: root.visualFocus
            cornerRadius: parent.radius
        }
    }
    contentItem: SettingsRow {
        title: root.title
        subtitle: root.shownAddress
        last: root.last

        Icon {
            name: "content_copy"
            size: 18
            color: Theme.textLight
        }
    }
}
