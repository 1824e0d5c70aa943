import QtQuick
import QtQuick.Controls
import Pennaro

// One introduction slide: hero, title, text and a demonstration panel in a centred column that
// scrolls when the window is short. The bottom margin leaves room for the screen's bottom bar.
Flickable {
    id: root

    // Material Icons ligature of the hero; empty shows the application's logo.
    property string heroIcon
    property color heroColor: Theme.blueGrey
    property string title
    property string body
    property Component demo

    contentWidth: width
    contentHeight: column.implicitHeight + 88 + 120
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    ScrollBar.vertical: ScrollBar {}

    Column {
        id: column
        y: 88
        width: Math.min(520, root.width - 48)
        x: (root.width - width) / 2

        LogoHero {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.heroIcon.length === 0
        }
        IconHero {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.heroIcon.length > 0
            iconName: root.heroIcon
            tint: root.heroColor
        }
        Item {
            width: 1
            height: 36
        }
        AmountText {
            objectName: "slideTitle"
            width: column.width
            text: root.title
            // Line heights are multiples of the type size, not of the font's own line spacing.
            lineHeightMode: Text.FixedHeight
            lineHeight: 28 * 1.2
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Item {
            width: 1
            height: 12
        }
        BodyText {
            objectName: "slideBody"
            width: column.width
            text: root.body
            color: Theme.textGrey
            font.pixelSize: 15
            lineHeightMode: Text.FixedHeight
            lineHeight: 15 * 1.65
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Item {
            width: 1
            height: 30
        }
        Loader {
            width: column.width
            sourceComponent: root.demo
        }
    }
}
