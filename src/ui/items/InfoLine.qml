import QtQuick
import QtQuick.Layouts
import Pennaro

// A one-line notice: icon and text in its colour, on a faint tint with a thin border.
//   iconName, text, tint
Rectangle {
    id: root

    property string iconName: "info_outline"
    property string text
    property color tint: Theme.textLight

    implicitHeight: row.implicitHeight + 16
    implicitWidth: 280
    radius: 8
    color: Theme.alpha(root.tint, 20)
    border.width: 1
    border.color: Theme.alpha(root.tint, 50)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        Icon {
            Layout.alignment: Qt.AlignTop
            name: root.iconName
            size: 15
            color: root.tint
        }
        HintText {
            objectName: "infoText"
            Layout.fillWidth: true
            text: root.text
            color: root.tint
            wrapMode: Text.Wrap
        }
    }
}
