import QtQuick
import QtQuick.Layouts
import Pennaro

// One side of the cash-flow panel: a coloured icon and label over a large figure.
DemoCard {
    id: root

    property string iconName
    property string label
    property color tint: Theme.positive
    property string figure

    spacing: 6

    RowLayout {
        spacing: 4

        Icon {
            name: root.iconName
            size: 16
            color: root.tint
        }
        CaptionText {
            text: root.label
            color: root.tint
            font.weight: Font.Bold
            font.letterSpacing: 0.6
        }
    }
    AmountText {
        Layout.fillWidth: true
        text: root.figure
        font.pixelSize: 24
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 16
    }
}
