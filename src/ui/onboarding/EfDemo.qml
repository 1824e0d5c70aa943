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

            CaptionText {
                text: "MONTHS COVERED"
                font.weight: Font.Bold
                font.letterSpacing: 0.6
            }
            RowLayout {
                spacing: 6

                AmountText {
                    Layout.alignment: Qt.AlignBaseline
                    text: "3.5"
                    color: root.purple
                    font.pixelSize: 30
                }
                BodyText {
                    Layout.alignment: Qt.AlignBaseline
                    text: "/ 6 months"
                    color: Theme.textGrey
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

        HintText {
            Layout.fillWidth: true
            text: "Saved: 70,000"
            font.weight: Font.Medium
            elide: Text.ElideRight
        }
        HintText {
            text: "Monthly expenses: 41,200"
            font.weight: Font.Medium
        }
    }
}
