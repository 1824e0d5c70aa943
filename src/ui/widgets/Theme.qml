pragma Singleton
import QtQuick
import Pennaro

// The shared look: colours, type and sizes every page draws with. An Item only so the accent
// can carry its animation.
Item {
    id: root

    // The colours the view models also choose from come from their one table.
    readonly property color pageBackground: FixedColors.pageBackground
    readonly property color positive: FixedColors.positive
    readonly property color negative: FixedColors.negative
    readonly property color warning: FixedColors.warning
    readonly property color neutral: FixedColors.neutral
    readonly property color divider: FixedColors.divider
    readonly property color blueGrey: FixedColors.blueGrey
    readonly property color purple: FixedColors.series[2]

    readonly property color card: "#FFFFFF"
    readonly property color textDark: "#263238"
    readonly property color textGrey: "#607D8B"
    readonly property color textLight: "#90A4AE"
    readonly property color border: "#E0E6E8"
    // Field and control outlines at rest, and a stronger one under the pointer.
    readonly property color outline: "#CFD8DC"
    readonly property color outlineHover: "#B0BEC5"
    // Quiet fills: tracks, inset boxes, rows under the pointer or pressed.
    readonly property color subtleFill: "#F5F7FA"
    readonly property color hoverFill: "#F5F7F8"
    readonly property color insetFill: "#F5F8F9"
    readonly property color pressedCard: "#F7F9FA"
    readonly property color disabledFill: "#E3E8EA"
    // Light reds behind delete buttons and overdue marks: at rest, hovered, pressed.
    readonly property color negativeTint: "#FFEBEE"
    readonly property color negativeTintHover: "#FFDDE0"
    readonly property color negativeTintPressed: "#FFCDD2"
    readonly property color negativeText: "#B71C1C"
    // The notice bars: news in blue, a failed save in orange.
    readonly property color infoTint: "#E3F2FD"
    readonly property color infoText: "#0D47A1"
    readonly property color warningTint: "#FFF3E0"
    readonly property color warningStrong: "#E65100"
    readonly property color warningText: "#5D4037"
    // Drop shadows, faintest first.
    readonly property color shadowFaint: "#08000000"
    readonly property color shadowSoft: "#0F000000"
    readonly property color shadow: "#12000000"
    readonly property color shadowMedium: "#14000000"
    readonly property color shadowInk: "#14263238"
    readonly property color shadowStrong: "#33000000"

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

    // The given colour with an alpha out of 255, as the designs state them.
    function alpha(c: color, a: int): color {
        return Qt.rgba(c.r, c.g, c.b, a / 255)
    }
}
