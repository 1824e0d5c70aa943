pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pennaro

// Currency, accent colour, appearance and data folder, then the version and the terms and
// privacy links.
Flickable {
    id: root

    readonly property color noticeColor: Theme.textDark

    contentWidth: width
    contentHeight: column.implicitHeight + 2 * Theme.pagePadding
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    ScrollBar.vertical: ScrollBar {}

    readonly property FocusScroller focusScroller: FocusScroller {
        flickable: root
    }

    // Opens the backups sheet; it destroys itself once closed. Returned for tests.
    function showBackups(): BackupsSheet {
        const sheet = backupsSheet.createObject(root) as BackupsSheet
        sheet.closed.connect(sheet.destroy)
        sheet.open()
        return sheet
    }

    Component {
        id: backupsSheet
        BackupsSheet {
            objectName: "backupsSheet"
        }
    }

    SettingsModel {
        id: settings
        // A page made ahead and kept hidden catches up as it is shown.
        paused: !root.visible
        onFolderNotice: (message, color) => App.notify(message, color)
    }

    ColumnLayout {
        id: column
        y: Theme.pagePadding
        width: Math.min(600, root.width - 2 * Theme.pagePadding)
        x: (root.width - width) / 2
        spacing: 16

        PnoCard {
            objectName: "preferencesCard"
            Layout.fillWidth: true
            padding: 20
            topPadding: 18
            bottomPadding: 4

            ColumnLayout {
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: 0

                TitleText {
                    text: "Currency"
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
                HintText {
                    Layout.topMargin: 2
                    text: "Select your preferred currency"
                    font.pixelSize: 13
                }
                Flow {
                    id: tiles
                    objectName: "currencyTiles"

                    // As many tiles of at least 64 as fit on a line, widened to fill it.
                    readonly property int columns: Math.max(1, Math.floor((width + spacing) / (64 + spacing)))
                    readonly property real tileWidth: Math.floor((width - (columns - 1) * spacing) / columns)

                    Layout.fillWidth: true
                    Layout.topMargin: 14
                    Layout.bottomMargin: 18
                    spacing: 8

                    Repeater {
                        model: settings.currencies

                        CurrencyTile {
                            required code
                            required symbol
                            required name
                            required selected

                            objectName: "currency_" + code
                            width: tiles.tileWidth
                            onClicked: settings.chooseCurrency(code)
                        }
                    }
                }
                RowDivider {}
                SettingsRow {
                    Layout.fillWidth: true
                    title: "Accent Color"
                    subtitle: "Primary action color"

                    Repeater {
                        model: settings.accents

                        AccentSwatch {
                            required property int index
                            required swatchColor
                            required selected

                            objectName: "accent_" + index
                            onClicked: settings.chooseAccent(swatchColor)
                        }
                    }
                }
                SettingsRow {
                    objectName: "appearanceRow"
                    Layout.fillWidth: true
                    title: "Appearance"
                    subtitle: "System follows the desktop"

                    ChartRangePills {
                        objectName: "appearanceChoice"
                        anchors.verticalCenter: parent.verticalCenter
                        captions: ThemeMode.appearanceNames
                        current: ThemeMode.appearance
                        onPicked: index => ThemeMode.setAppearance(index)
                    }
                }
                SettingsRow {
                    objectName: "folderRow"
                    Layout.fillWidth: true
                    title: "Data Folder"
                    subtitle: settings.folderDisplayPath
                    subtitleLines: 2

                    PnoPillButton {
                        objectName: "changeFolderButton"
                        text: "Change Folder"
                        outlined: true
                        tint: Theme.accent
                        implicitHeight: 40
                        leftPadding: 16
                        rightPadding: 16
                        enabled: !settings.changingFolder
                        onClicked: settings.changeFolder()
                    }
                }
                HintText {
                    objectName: "folderError"
                    Layout.fillWidth: true
                    Layout.bottomMargin: 14
                    visible: settings.folderError.length > 0
                    text: settings.folderError
                    color: Theme.negative
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                }
                SettingsRow {
                    objectName: "backupsRow"
                    Layout.fillWidth: true
                    title: "Backups"
                    subtitle: "A copy of the data files each day, the newest 14 kept"
                    subtitleLines: 2
                    last: true

                    PnoPillButton {
                        objectName: "backupsButton"
                        text: "Backups"
                        outlined: true
                        tint: Theme.accent
                        implicitHeight: 40
                        leftPadding: 16
                        rightPadding: 16
                        Accessible.name: "Show backups"
                        onClicked: root.showBackups()
                    }
                }
            }
        }

        PnoCard {
            objectName: "aboutCard"
            Layout.fillWidth: true
            padding: 20
            topPadding: 4
            bottomPadding: 4

            ColumnLayout {
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: 0

                SettingsRow {
                    Layout.fillWidth: true
                    title: "App Version"
                    subtitle: settings.productName

                    TitleText {
                        objectName: "versionText"
                        text: settings.version
                        color: Theme.textGrey
                        font.weight: Font.DemiBold
                    }
                }
                Repeater {
                    id: linkRows
                    model: settings.links

                    SettingsLinkRow {
                        required property int index
                        required title
                        required shownAddress

                        objectName: "link_" + index
                        Layout.fillWidth: true
                        last: index === linkRows.count - 1
                        onClicked: App.notify(settings.copyLink(index), root.noticeColor)
                    }
                }
            }
        }
    }
}
