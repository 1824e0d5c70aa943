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

        BodyText {
            Layout.fillWidth: true
            text: root.label
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.textGrey
        }
        TitleText {
            objectName: "statValue"
            Layout.maximumWidth: row.width * 0.6
            text: root.value
            elide: Text.ElideRight
            maximumLineCount: 1
            horizontalAlignment: Text.AlignRight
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
