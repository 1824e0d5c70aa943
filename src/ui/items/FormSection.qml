import QtQuick
import QtQuick.Layouts
import Pennaro

// A white card of the item form with its caption in small letter-spaced capitals.
Item {
    id: root

    property string caption
    default property alias content: column.data

    implicitHeight: column.implicitHeight + 40
    implicitWidth: 300

    Rectangle {
        x: 0
        y: 1.5
        width: root.width
        height: root.height
        radius: 16
        color: Theme.shadow
    }
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Theme.card
    }
    ColumnLayout {
        id: column
        x: 20
        y: 20
        width: root.width - 40
        spacing: 14

        CaptionText {
            text: root.caption
            font.weight: Font.Bold
            font.letterSpacing: 1.2
        }
    }
}
