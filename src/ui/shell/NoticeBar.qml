import QtQuick
import Pennaro

// The floating notice at the bottom of the window: white text on the caller's colour, for 3 s.
Rectangle {
    id: root

    property real maxWidth: 560
    property string message
    property bool shown: false

    width: Math.min(root.maxWidth, label.implicitWidth + 40)
    height: label.implicitHeight + 24
    radius: 12
    z: 1000
    opacity: root.shown ? 1 : 0
    visible: opacity > 0
    Accessible.role: Accessible.AlertMessage
    Accessible.name: root.message

    Behavior on opacity {
        NumberAnimation {
            duration: 180
        }
    }

    BodyText {
        id: label
        objectName: "noticeText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.maxWidth - 40)
        text: root.message
        color: "white"
        wrapMode: Text.Wrap
        font.weight: Font.Medium
    }
    Timer {
        id: timer
        interval: 3000
        onTriggered: root.shown = false
    }
    Connections {
        target: App

        function onNotice(message: string, color: color) {
            root.message = message
            root.color = color
            root.shown = true
            timer.restart()
        }
    }
}
