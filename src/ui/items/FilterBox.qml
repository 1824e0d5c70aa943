import QtQuick
import Pennaro

// The white bordered box of the filter and tag bars, with its caption set into the top
// border; its children flow and wrap, 8 pixels apart both ways.
//   caption   "FILTER", "TAGS"
Item {
    id: root

    property string caption
    default property alias content: flow.data

    implicitHeight: box.y + flow.implicitHeight + 24
    implicitWidth: 200

    Rectangle {
        id: box
        anchors.fill: parent
        anchors.topMargin: 7
        radius: 12
        color: Theme.card
        border.width: 1.5
        border.color: Theme.outline
    }
    Rectangle {
        // Clears the border behind the caption.
        x: 10
        y: 0
        width: captionText.implicitWidth + 10
        height: captionText.implicitHeight
        color: Theme.card
        CaptionText {
            id: captionText
            anchors.centerIn: parent
            text: root.caption
            font.pixelSize: 10
            font.weight: Font.Bold
            font.letterSpacing: 1.2
        }
    }
    Flow {
        id: flow
        x: 12
        y: box.y + 12
        width: root.width - 24
        spacing: 8
    }
}
