pragma Singleton
import QtQuick
import Pennaro

// The shared look: colours, type and sizes every page draws with. An Item only so the accent
// can carry its animation.
Item {
    id: root

    // Light or dark, as Settings and the desktop say; every colour below follows it.
    readonly property bool dark: ThemeMode.dark
    readonly property themePalette palette: ThemeMode.palette

    readonly property color pageBackground: root.palette.pageBackground
    readonly property color positive: root.palette.positive
    readonly property color negative: root.palette.negative
    readonly property color warning: root.palette.warning
    readonly property color neutral: root.palette.neutral
    readonly property color divider: root.palette.divider
    readonly property color blueGrey: root.palette.blueGrey
    // Category labels and month arrows: blue grey on light cards, lighter on dark ones.
    readonly property color labelText: root.palette.labelText
    readonly property color purple: FixedColors.series[2]

    readonly property color card: root.palette.card
    readonly property color textDark: root.palette.textDark
    readonly property color textGrey: root.palette.textGrey
    readonly property color textLight: root.palette.textLight
    readonly property color border: root.palette.border
    // Field and control outlines at rest, and a stronger one under the pointer.
    readonly property color outline: root.palette.outline
    readonly property color outlineHover: root.palette.outlineHover
    // Quiet fills: tracks, inset boxes, rows under the pointer or pressed.
    readonly property color subtleFill: root.palette.subtleFill
    readonly property color hoverFill: root.palette.hoverFill
    readonly property color insetFill: root.palette.insetFill
    readonly property color pressedCard: root.palette.pressedCard
    readonly property color disabledFill: root.palette.disabledFill
    // Tinted reds behind delete buttons and overdue marks: at rest, hovered, pressed.
    readonly property color negativeTint: root.palette.negativeTint
    readonly property color negativeTintHover: root.palette.negativeTintHover
    readonly property color negativeTintPressed: root.palette.negativeTintPressed
    readonly property color negativeText: root.palette.negativeText
    // The notice bars: news in blue, a failed save in orange.
    readonly property color infoTint: root.palette.infoTint
    readonly property color infoText: root.palette.infoText
    readonly property color warningTint: root.palette.warningTint
    readonly property color warningStrong: root.palette.warningStrong
    readonly property color warningText: root.palette.warningText
    // Charts: grid lines, axis labels, the pointer's guide line, the tooltip box.
    readonly property color chartGrid: root.palette.chartGrid
    readonly property color chartAxisText: root.palette.chartAxisText
    readonly property color chartIndicator: root.palette.chartIndicator
    readonly property color tooltip: root.palette.tooltip
    // The veil behind modal popups and the drawer.
    readonly property color scrim: root.palette.scrim
    // Drop shadows, faintest first.
    readonly property color shadowFaint: root.palette.shadowFaint
    readonly property color shadowSoft: root.palette.shadowSoft
    readonly property color shadow: root.palette.shadow
    readonly property color shadowMedium: root.palette.shadowMedium
    readonly property color shadowInk: root.palette.shadowInk
    readonly property color shadowStrong: root.palette.shadowStrong

    // How long the pointer rests on a control before its tooltip shows; one for every tooltip.
    readonly property int tooltipDelay: 600
    // How long a theme change takes: the accent colour moves to the new one over this time.
    readonly property int animationDuration: 200
    // Follows the user's accent colour, animated; every control tints with this one.
    readonly property color accent: root._accent
    // The accent is on its way to a new colour: controls hold back their own colour
    // animations, so the one theme animation sets the pace.
    readonly property bool accentMoving: accentAnimation.running

    property color _accent: App.accentColor

    Behavior on _accent {
        ColorAnimation {
            id: accentAnimation
            duration: root.animationDuration
        }
    }

    readonly property string fontFamily: "DM Sans"
    readonly property string iconFont: "Material Icons"

    readonly property int cardRadius: 16
    readonly property int fieldRadius: 12
    readonly property int pagePadding: 16

    // A status colour from a view model (stated in the light look) as the current look draws it.
    function tone(c: color): color {
        return root.dark ? ThemeMode.tone(c) : c
    }

    // The given colour with an alpha out of 255, as the designs state them.
    function alpha(c: color, a: int): color {
        return Qt.rgba(c.r, c.g, c.b, a / 255)
    }
}
