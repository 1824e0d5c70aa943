import QtQuick
import Pennaro

// The application's logo image in a square of the given size; tappable.
Item {
    id: root

    property real size: 36

    signal tapped

    implicitWidth: root.size
    implicitHeight: root.size
    width: root.size
    height: root.size

    Image {
        anchors.fill: parent
        source: "qrc:/assets/app_icon.png"
        sourceSize.width: root.size * 2
        sourceSize.height: root.size * 2
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
    TapHandler {
        onTapped: root.tapped()
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
