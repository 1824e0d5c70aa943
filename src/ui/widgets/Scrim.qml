import QtQuick
import Pennaro

// The veil a modal popup or drawer lays over the window: `Overlay.modal: Scrim {}`.
Rectangle {
    color: Theme.scrim

    Behavior on opacity {
        NumberAnimation {
            duration: 150
        }
    }
}
