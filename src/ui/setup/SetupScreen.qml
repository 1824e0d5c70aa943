import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// First run: pick the data folder and start. Everything is disabled while starting.
Item {
    id: root

    readonly property alias model: setup

    SetupModel {
        id: setup
        objectName: "setupModel"
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.y + column.implicitHeight + 32)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(420, flick.width - 32)
            anchors.horizontalCenter: parent.horizontalCenter
            // Centred without the error message, which appears below the button: the
            // controls stay where they are when it does.
            y: Math.max(32, (flick.height - (implicitHeight - errorBox.space)) / 2)
            spacing: 0

            AppLogo {
                Layout.alignment: Qt.AlignHCenter
                size: 64
            }
            AmountText {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 16
                text: "Pennaro"
                font.pixelSize: 32
                Accessible.role: Accessible.Heading
                Accessible.name: "Pennaro"
            }
            BodyText {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 4
                text: "Personal finance tracker"
                color: Theme.textGrey
                font.pixelSize: 15
            }

            PnoCard {
                Layout.fillWidth: true
                Layout.topMargin: 28
                padding: 20

                ColumnLayout {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    spacing: 6

                    TitleText {
                        text: "Data folder"
                        font.pixelSize: 17
                        Accessible.role: Accessible.Heading
                        Accessible.name: "Data folder"
                    }
                    HintText {
                        Layout.fillWidth: true
                        text: "Pick a folder to create new CSV files, or open an existing one."
                        wrapMode: Text.Wrap
                        font.pixelSize: 13
                        lineHeight: 1.3
                    }

                    PnoPillButton {
                        id: chooseButton
                        objectName: "chooseFolderButton"
                        Layout.fillWidth: true
                        Layout.topMargin: 12
                        visible: setup.folder.length === 0
                        enabled: !setup.loading
                        outlined: true
                        tint: Theme.accent
                        iconName: "folder_open"
                        text: "Choose Folder"
                        focus: visible
                        KeyNavigation.tab: startButton
                        onClicked: setup.pickFolder()
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                    }

                    Rectangle {
                        objectName: "pickedFolderRow"
                        Layout.fillWidth: true
                        Layout.topMargin: 12
                        visible: setup.folder.length > 0
                        implicitHeight: folderRow.implicitHeight + 12
                        radius: 12
                        color: Theme.insetFill
                        border.color: Theme.border

                        RowLayout {
                            id: folderRow
                            anchors.fill: parent
                            anchors.leftMargin: 12
                            anchors.rightMargin: 4
                            spacing: 10

                            Icon {
                                name: "folder"
                                size: 22
                                color: Theme.accent
                            }
                            BodyText {
                                objectName: "pickedFolderText"
                                Layout.fillWidth: true
                                text: setup.displayFolder
                                elide: Text.ElideMiddle
                                maximumLineCount: 1
                                font.weight: Font.Medium
                                ToolTip.text: setup.folder
                                ToolTip.visible: folderHover.hovered && truncated
                                ToolTip.delay: Theme.tooltipDelay
                                HoverHandler {
                                    id: folderHover
                                }
                            }
                            Button {
                                id: changeButton
                                objectName: "changeFolderButton"
                                flat: true
                                text: "Change"
                                Accessible.name: "Change folder"
                                enabled: !setup.loading
                                font.weight: Font.DemiBold
                                font.capitalization: Font.MixedCase
                                Material.foreground: Theme.accent
                                KeyNavigation.tab: startButton
                                onClicked: setup.pickFolder()
                                Keys.onReturnPressed: clicked()
                                Keys.onEnterPressed: clicked()
                            }
                        }
                    }
                }
            }

            PnoPillButton {
                id: startButton
                objectName: "getStartedButton"
                Layout.fillWidth: true
                Layout.topMargin: 20
                implicitHeight: 50
                text: "Get Started"
                tint: Theme.accent
                enabled: setup.canStart
                busy: setup.loading
                onClicked: setup.getStarted()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
            }

            Rectangle {
                id: errorBox

                // The height it adds to the column while shown.
                readonly property real space: visible ? implicitHeight + Layout.topMargin : 0

                objectName: "setupError"
                Layout.fillWidth: true
                Layout.topMargin: 16
                visible: setup.error.length > 0
                implicitHeight: errorRow.implicitHeight + 20
                radius: 12
                color: Theme.alpha(Theme.negative, 22)
                border.color: Theme.alpha(Theme.negative, 80)
                Accessible.role: Accessible.AlertMessage
                Accessible.name: setup.error

                RowLayout {
                    id: errorRow
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    spacing: 10

                    Icon {
                        Layout.alignment: Qt.AlignTop
                        name: "error_outline"
                        size: 20
                        color: Theme.negative
                    }
                    HintText {
                        objectName: "setupErrorText"
                        Layout.fillWidth: true
                        text: setup.error
                        wrapMode: Text.Wrap
                        color: Theme.negativeText
                        font.pixelSize: 13
                    }
                }
            }
        }
    }
}
