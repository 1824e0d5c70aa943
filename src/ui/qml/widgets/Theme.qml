pragma Singleton
import QtQuick
import Pennaro

// The shared look: colours, type and sizes every page draws with. An Item only so the accent
// can carry its animation.
Item {
    id: root

    readonly property color pageBackground: "#F0F4F5"
    readonly property color card: "#FFFFFF"
    readonly property color positive: "#26A69A"
    readonly property color negative: "#EF5350"
    readonly property color warning: "#FFA726"
    readonly property color neutral: "#039BE5"
    readonly property color textDark: "#263238"
    readonly property color textGrey: "#607D8B"
    readonly property color textLight: "#90A4AE"
    readonly property color border: "#E0E6E8"
    readonly property color divider: "#ECEFF1"
    readonly property color blueGrey: "#546E7A"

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
