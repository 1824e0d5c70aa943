import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// Shown while a data file was changed by another program: nothing is saved until the user
// reloads the folder or keeps this window's data. It blocks nothing else.
Rectangle {
    id: root

    objectName: "outsideChangeNotice"
    visible: App.outsideChangeNotice.length > 0
    implicitHeight: visible ? layout.implicitHeight + 16 : 0
    color: Theme.infoTint
    Accessible.role: Accessible.AlertMessage
    Accessible.name: App.outsideChangeNotice

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.alpha(Theme.neutral, 90)
    }
    GridLayout {
        id: layout

        // Side by side when there is room, the buttons under the text otherwise.
        readonly property bool narrow: root.width < 600

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        columns: narrow ? 1 : 2
        columnSpacing: 12
        rowSpacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            Icon {
                name: "sync_problem"
                size: 20
                color: Theme.neutral
            }
            HintText {
                objectName: "outsideChangeText"
                Layout.fillWidth: true
                text: App.outsideChangeNotice
                wrapMode: Text.Wrap
                color: Theme.infoText
                font.pixelSize: 13
            }
        }
        RowLayout {
            Layout.alignment: layout.narrow ? Qt.AlignRight : Qt.AlignVCenter
            spacing: 8

            PnoPillButton {
                objectName: "reloadOutsideButton"
                text: qsTr("Reload")
                outlined: true
                tint: Theme.neutral
                implicitHeight: 36
                onClicked: App.reloadOutside()
            }
            PnoPillButton {
                objectName: "keepMineButton"
                text: qsTr("Keep mine")
                tint: Theme.neutral
                implicitHeight: 36
                onClicked: App.keepMine()
            }
        }
    }
}
