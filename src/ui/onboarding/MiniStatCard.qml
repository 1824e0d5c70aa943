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

    CaptionText {
        Layout.fillWidth: true
        text: root.label
        font.pixelSize: 10
        font.weight: Font.Bold
        font.letterSpacing: 0.6
        elide: Text.ElideRight
    }
    HeadingText {
        Layout.fillWidth: true
        text: root.figure
        font.pixelSize: 20
        font.weight: Font.ExtraBold
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 14
    }
    HintText {
        Layout.fillWidth: true
        text: root.note
        color: root.noteColor
        font.weight: Font.DemiBold
        elide: Text.ElideRight
    }
}
