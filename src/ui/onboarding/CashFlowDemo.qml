import QtQuick
import QtQuick.Layouts
import Pennaro

// Example income against expenses and the savings rate they give.
ColumnLayout {
    spacing: 12

    RowLayout {
        Layout.fillWidth: true
        spacing: 12

        FlowCard {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            iconName: "arrow_downward"
            label: "INCOME"
            tint: Theme.positive
            figure: "85,000"
        }
        FlowCard {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            iconName: "arrow_upward"
            label: "EXPENSES"
            tint: Theme.negative
            figure: "41,200"
        }
    }
    DemoCard {
        Layout.fillWidth: true

        RowLayout {
            Layout.fillWidth: true

            BodyText {
                Layout.fillWidth: true
                text: "Savings rate"
                color: Theme.textGrey
                font.weight: Font.Medium
            }
            TitleText {
                text: "51.5%"
                font.pixelSize: 16
                font.weight: Font.ExtraBold
            }
        }
        ProgressTrack {
            Layout.fillWidth: true
            implicitHeight: 8
            fraction: 0.515
            fill: Theme.blueGrey
        }
    }
}
