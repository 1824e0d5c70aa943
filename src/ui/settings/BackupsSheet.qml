pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Pennaro

// The backups of the data folder, newest first: date, time and item counts, each with
// Restore, which asks once more and then replaces the data through the normal save.
BottomSheet {
    id: root

    // The backup whose restore waits for a second press, or empty.
    property string confirming
    readonly property alias model: backupsModel

    title: "Backups"
    maxHeightRatio: 0.8
    onAboutToShow: backupsModel.reload()

    BackupsModel {
        id: backupsModel
    }

    HintText {
        objectName: "backupsSummary"
        width: parent.width
        bottomPadding: 8
        text: backupsModel.summary
        wrapMode: Text.Wrap
    }

    Repeater {
        objectName: "backupRows"
        model: backupsModel.backups

        delegate: Item {
            id: entry

            required property var modelData
            required property int index

            objectName: "backup_" + entry.modelData.name
            width: parent.width
            height: lines.implicitHeight + 24

            Rectangle {
                visible: entry.index > 0
                width: parent.width
                height: 1
                color: Theme.hoverFill
            }
            ColumnLayout {
                id: lines
                y: 12
                width: parent.width
                spacing: 8

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        TitleText {
                            objectName: "backupWhen"
                            Layout.fillWidth: true
                            text: entry.modelData.dateText + " · " + entry.modelData.timeText
                            elide: Text.ElideRight
                        }
                        HintText {
                            objectName: "backupCounts"
                            Layout.fillWidth: true
                            text: entry.modelData.countsText
                            wrapMode: Text.Wrap
                        }
                    }
                    PnoPillButton {
                        objectName: "restoreButton"
                        visible: root.confirming !== entry.modelData.name
                        implicitHeight: 38
                        leftPadding: 16
                        rightPadding: 16
                        outlined: true
                        tint: Theme.accent
                        text: "Restore"
                        Accessible.name: "Restore the backup of " + entry.modelData.dateText + " " + entry.modelData.timeText
                        onClicked: root.confirming = entry.modelData.name
                    }
                }
                RowLayout {
                    objectName: "restoreConfirm"
                    Layout.fillWidth: true
                    visible: root.confirming === entry.modelData.name
                    spacing: 8

                    HintText {
                        objectName: "restoreQuestion"
                        Layout.fillWidth: true
                        text: backupsModel.restoreQuestion(entry.modelData.name)
                        color: Theme.textDark
                        font.pixelSize: 13
                        wrapMode: Text.Wrap
                    }
                    PnoPillButton {
                        objectName: "confirmRestoreButton"
                        implicitHeight: 38
                        leftPadding: 16
                        rightPadding: 16
                        tint: Theme.accent
                        text: "Restore"
                        onClicked: {
                            const message = backupsModel.restore(entry.modelData.name)
                            root.confirming = ""
                            root.close()
                            App.notify(message, Theme.accent)
                        }
                    }
                    PnoPillButton {
                        objectName: "cancelRestoreButton"
                        implicitHeight: 38
                        leftPadding: 16
                        rightPadding: 16
                        outlined: true
                        tint: Theme.textGrey
                        text: "Cancel"
                        onClicked: root.confirming = ""
                    }
                }
            }
        }
    }
}
