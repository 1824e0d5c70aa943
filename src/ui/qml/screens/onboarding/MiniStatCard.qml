import QtQuick
import QtQuick.Layouts
import Pennaro

// A small card of the welcome panel: tiny label, bold figure, coloured note.
DemoCard {
    id: root

    property string label
    property string figure
    property string note
    property color noteColor: Theme.textLight

    padding: 14
    spacing: 4

    Text {
        Layout.fillWidth: true
        text: root.label
        color: Theme.textLight
        font.family: Theme.fontFamily
        font.pixelSize: 10
        font.weight: Font.Bold
        font.letterSpacing: 0.6
        elide: Text.ElideRight
    }
    Text {
        Layout.fillWidth: true
        text: root.figure
        color: Theme.textDark
        font.family: Theme.fontFamily
        font.pixelSize: 20
        font.weight: Font.ExtraBold
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 14
    }
    Text {
        Layout.fillWidth: true
        text: root.note
        color: root.noteColor
        font.family: Theme.fontFamily
        font.pixelSize: 12
        font.weight: Font.DemiBold
        elide: Text.ElideRight
    }
}
