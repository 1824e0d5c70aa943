import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// Shown while cells of a data file could not be read as written ("1,5" in an amount): a save
// would replace them, so nothing is saved until the user reloads the fixed file or accepts
// the values as read. It blocks nothing else.
Rectangle {
    id: root

    objectName: "fallbackNotice"
    visible: App.fallbackNotice.length > 0
    implicitHeight: visible ? layout.implicitHeight + 16 : 0
    color: Theme.infoTint
    Accessible.role: Accessible.AlertMessage
    Accessible.name: App.fallbackNotice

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
                name: "warning_amber"
                size: 20
                color: Theme.neutral
            }
            HintText {
                objectName: "fallbackText"
                Layout.fillWidth: true
                text: App.fallbackNotice
                wrapMode: Text.Wrap
                color: Theme.infoText
                font.pixelSize: 13
            }
        }
        RowLayout {
            Layout.alignment: layout.narrow ? Qt.AlignRight : Qt.AlignVCenter
            spacing: 8

            PnoPillButton {
                objectName: "openFolderButton"
                text: qsTr("Open the file's folder")
                outlined: true
                tint: Theme.neutral
                implicitHeight: 36
                onClicked: App.openDataFolder()
            }
            PnoPillButton {
                objectName: "reloadFallbackButton"
                text: qsTr("Reload")
                outlined: true
                tint: Theme.neutral
                implicitHeight: 36
                onClicked: App.reloadOutside()
            }
            PnoPillButton {
                objectName: "saveWithTheseValuesButton"
                text: qsTr("Save with these values")
                tint: Theme.neutral
                implicitHeight: 36
                onClicked: App.saveWithTheseValues()
            }
        }
    }
}
