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
        Text {
            text: root.label
            color: root.tint
            font.family: Theme.fontFamily
            font.pixelSize: 11
            font.weight: Font.Bold
            font.letterSpacing: 0.6
        }
    }
    Text {
        Layout.fillWidth: true
        text: root.figure
        color: Theme.textDark
        font.family: Theme.fontFamily
        font.pixelSize: 24
        font.weight: Font.ExtraBold
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 16
    }
}
