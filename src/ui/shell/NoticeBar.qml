import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// The floating notice at the bottom of the window: white text on the caller's colour, with
// an optional button. App.notify() shows one for 3 s; anything else calls show(). Notices
// that come together (a folder change and the history it clears) are shown together. It
// stays while the pointer or the keyboard is on it, and Esc closes it.
Rectangle {
    id: root

    property real maxWidth: 560
    property string message
    property string actionText
    property bool shown: false
    property double shownAt: 0
    readonly property alias actionButton: action

    signal actionTriggered

    // Shows `text` for `duration` ms; `actionLabel` names the button, none when empty.
    function show(text: string, tint: color, actionLabel: string, duration: int) {
        const together = root.shown && Date.now() - root.shownAt < 300
        root.message = together ? root.message + "\n" + text : text
        if (!together || actionLabel.length > 0)
            root.actionText = actionLabel
        root.color = tint
        root.shownAt = Date.now()
        root.shown = true
        timer.interval = Math.max(duration, timer.running && together ? timer.interval : 0)
        timer.restart()
    }

    function hide() {
        root.shown = false
        timer.stop()
    }

    width: Math.min(root.maxWidth, layout.implicitWidth + 40)
    height: layout.implicitHeight + 24
    radius: 12
    z: 1000
    opacity: root.shown ? 1 : 0
    visible: opacity > 0
    Accessible.role: Accessible.AlertMessage
    Accessible.name: root.message
    Keys.onEscapePressed: root.hide()

    Behavior on opacity {
        NumberAnimation {
            duration: 180
        }
    }

    HoverHandler {
        id: hover
    }
    RowLayout {
        id: layout

        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.maxWidth - 40)
        spacing: 12

        BodyText {
            id: label
            objectName: "noticeText"
            Layout.fillWidth: true
            Layout.maximumWidth: root.maxWidth - 40 - (action.visible ? action.implicitWidth + 12 : 0)
            text: root.message
            color: "white"
            wrapMode: Text.Wrap
            font.weight: Font.Medium
        }
        Button {
            id: action
            objectName: "noticeActionButton"
            visible: root.actionText.length > 0
            enabled: root.shown
            text: root.actionText
            flat: true
            font.weight: Font.Bold
            font.capitalization: Font.MixedCase
            Material.foreground: "white"
            Accessible.name: root.actionText
            Accessible.description: root.message
            Keys.onEscapePressed: root.hide()
            onClicked: {
                root.hide()
                root.actionTriggered()
            }
        }
    }
    Timer {
        id: timer
        interval: 3000
        onTriggered: {
            // Not while someone is about to use it.
            if (hover.hovered || action.activeFocus)
                timer.restart()
            else
                root.shown = false
        }
    }
    Connections {
        target: App

        function onNotice(message: string, color: color) {
            root.show(message, color, "", 3000)
        }
    }
}
