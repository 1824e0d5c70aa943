import QtQuick
import QtQuick.Layouts
import Pennaro

// One figure line: the label at the start, the value at the end; tappable when asked.
Item {
    id: root

    property string label
    property string value
    property bool tappable: false

    signal tapped

    implicitHeight: row.implicitHeight
    implicitWidth: row.implicitWidth

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 12

        Text {
            Layout.fillWidth: true
            text: root.label
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.textGrey
            font.family: Theme.fontFamily
            font.pixelSize: 14
        }
        Text {
            objectName: "statValue"
            Layout.maximumWidth: row.width * 0.6
            text: root.value
            elide: Text.ElideRight
            maximumLineCount: 1
            horizontalAlignment: Text.AlignRight
            color: Theme.textDark
            font.family: Theme.fontFamily
            font.pixelSize: 14
            font.weight: Font.Bold
        }
    }
    HoverHandler {
        enabled: root.tappable
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        enabled: root.tappable
        onTapped: root.tapped()
    }
}
