import QtQuick
import QtQuick.Layouts
import Pennaro

// An example emergency fund measured in months of expenses.
DemoCard {
    id: root

    readonly property color purple: Theme.purple

    spacing: 10

    RowLayout {
        Layout.fillWidth: true

        ColumnLayout {
            spacing: 2

            Text {
                text: "MONTHS COVERED"
                color: Theme.textLight
                font.family: Theme.fontFamily
                font.pixelSize: 11
                font.weight: Font.Bold
                font.letterSpacing: 0.6
            }
            RowLayout {
                spacing: 6

                Text {
                    Layout.alignment: Qt.AlignBaseline
                    text: "3.5"
                    color: root.purple
                    font.family: Theme.fontFamily
                    font.pixelSize: 30
                    font.weight: Font.ExtraBold
                }
                Text {
                    Layout.alignment: Qt.AlignBaseline
                    text: "/ 6 months"
                    color: Theme.textGrey
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.Medium
                }
            }
        }
        Item {
            Layout.fillWidth: true
        }
        PnoBadge {
            Layout.alignment: Qt.AlignTop
            label: "Top-up needed"
            color: Theme.warning
        }
    }
    ProgressTrack {
        Layout.fillWidth: true
        implicitHeight: 12
        fraction: 3.5 / 6
        fill: root.purple
    }
    RowLayout {
        Layout.fillWidth: true

        Text {
            Layout.fillWidth: true
            text: "Saved: 70,000"
            color: Theme.textGrey
            font.family: Theme.fontFamily
            font.pixelSize: 12
            font.weight: Font.Medium
            elide: Text.ElideRight
        }
        Text {
            text: "Monthly expenses: 41,200"
            color: Theme.textGrey
            font.family: Theme.fontFamily
            font.pixelSize: 12
            font.weight: Font.Medium
        }
    }
}
