import QtQuick
import Pennaro

// The welcome slide's hero: the logo cut to a circle on a white disc, inside a tinted circle.
Rectangle {
    id: root

    property color tint: Theme.blueGrey

    implicitWidth: 116
    implicitHeight: 116
    radius: width / 2
    color: Theme.alpha(root.tint, 22)

    // The disc's shadow, cast from a little above so it shows more below.
    SoftShadow {
        x: disc.x
        y: disc.y + 4
        width: disc.width
        height: disc.height
        cornerRadius: width / 2
        inset: 4
        blur: 4.5
        color: Theme.shadowStrong
    }
    Rectangle {
        id: disc
        anchors.centerIn: parent
        width: 90
        height: 90
        radius: width / 2
        color: "white"
    }
    // The logo's rounded square cut to a circle that it fills (drawn by tools/icon).
    Image {
        anchors.centerIn: parent
        width: 90
        height: 90
        source: "qrc:/assets/app_logo_round.png"
        sourceSize.width: 180
        sourceSize.height: 180
        smooth: true
    }
}
