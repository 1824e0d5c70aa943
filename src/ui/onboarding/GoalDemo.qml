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
        TitleText {
            Layout.fillWidth: true
            text: "Emergency Corpus"
            font.pixelSize: 15
            elide: Text.ElideRight
        }
        PnoBadge {
            label: "Auto"
            color: Theme.neutral
        }
    }
    RowLayout {
        Layout.fillWidth: true

        TitleText {
            Layout.fillWidth: true
            text: "65%"
            color: Theme.warning
            font.weight: Font.ExtraBold
        }
        HintText {
            text: "3,25,000 / 5,00,000"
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
    HintText {
        text: "2 net worth items linked"
        color: Theme.textLight
    }
}
