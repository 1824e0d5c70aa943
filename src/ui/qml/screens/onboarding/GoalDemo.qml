import QtQuick
import QtQuick.Layouts
import Pennaro

// An example goal fed by linked net-worth items.
DemoCard {
    spacing: 10

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        Rectangle {
            implicitWidth: 10
            implicitHeight: 10
            radius: 5
            color: Theme.warning
        }
        Text {
            Layout.fillWidth: true
            text: "Emergency Corpus"
            color: Theme.textDark
            font.family: Theme.fontFamily
            font.pixelSize: 15
            font.weight: Font.Bold
            elide: Text.ElideRight
        }
        PnoBadge {
            label: "Auto"
            color: Theme.neutral
        }
    }
    RowLayout {
        Layout.fillWidth: true

        Text {
            Layout.fillWidth: true
            text: "65%"
            color: Theme.warning
            font.family: Theme.fontFamily
            font.pixelSize: 14
            font.weight: Font.ExtraBold
        }
        Text {
            text: "3,25,000 / 5,00,000"
            color: Theme.textGrey
            font.family: Theme.fontFamily
            font.pixelSize: 13
            font.weight: Font.Medium
        }
    }
    ProgressTrack {
        Layout.fillWidth: true
        implicitHeight: 10
        fraction: 0.65
        fill: Theme.warning
    }
    Text {
        text: "2 net worth items linked"
        color: Theme.textLight
        font.family: Theme.fontFamily
        font.pixelSize: 12
    }
}
