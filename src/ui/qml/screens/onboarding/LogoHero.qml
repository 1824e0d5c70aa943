import QtQuick
import Qt5Compat.GraphicalEffects
import Pennaro

// The welcome slide's hero: the logo cut to a circle on a white disc, inside a tinted circle.
Rectangle {
    id: root

    property color tint: Theme.blueGrey

    implicitWidth: 116
    implicitHeight: 116
    radius: width / 2
    color: Theme.alpha(root.tint, 22)

    DropShadow {
        anchors.fill: disc
        source: disc
        radius: 14
        samples: 29
        verticalOffset: 4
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
    // The logo's rounded square sits inside a small margin; drawn a little larger, it fills
    // the whole circle.
    Item {
        id: logo
        anchors.centerIn: parent
        width: 82
        height: 82
        clip: true
        visible: false

        Image {
            anchors.centerIn: parent
            width: 90
            height: 90
            source: "qrc:/assets/app_icon.png"
            sourceSize.width: 180
            sourceSize.height: 180
            smooth: true
        }
    }
    Rectangle {
        id: roundMask
        anchors.fill: logo
        radius: width / 2
        visible: false
    }
    OpacityMask {
        anchors.fill: logo
        source: logo
        maskSource: roundMask
    }
}
