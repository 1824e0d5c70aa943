import QtQuick
import QtQuick.Layouts
import Pennaro

// Shown while saving is failing or withheld; it does not block anything and goes away after
// the next successful save.
Rectangle {
    id: root

    objectName: "saveWarningBar"
    visible: App.saveWarning.length > 0
    implicitHeight: visible ? row.implicitHeight + 20 : 0
    color: Theme.warningTint
    Accessible.role: Accessible.AlertMessage
    Accessible.name: App.saveWarning

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.alpha(Theme.warning, 90)
    }
    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 10

        Icon {
            name: "warning_amber"
            size: 20
            color: Theme.warningStrong
        }
        HintText {
            objectName: "saveWarningText"
            Layout.fillWidth: true
            text: App.saveWarning
            wrapMode: Text.Wrap
            color: Theme.warningText
            font.pixelSize: 13
        }
    }
}
