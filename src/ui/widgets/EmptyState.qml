import QtQuick
import QtQuick.Layouts
import Pennaro

// What a list shows when it has nothing to list.
Item {
    id: root

    property string message

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight + 64

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width)
        spacing: 8

        Text {
            objectName: "emptyStateSign"
            Layout.alignment: Qt.AlignHCenter
            // Only while shown: laying out the sign loads the large colour emoji font, which
            // would slow the start of every page whose cards hide an empty state.
            text: root.visible ? "📭" : ""
            font.pixelSize: 36
        }
        BodyText {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: root.width
            text: root.message
            color: Theme.textGrey
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
