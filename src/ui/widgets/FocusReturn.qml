import QtQuick
import QtQuick.Templates as T

// Gives keyboard focus back to where it was when the popup opened, once it closes, so a
// keyboard user goes on from the button that opened it.
//   popup  the popup to watch
QtObject {
    id: root

    property T.Popup popup
    property Item saved

    readonly property Connections watcher: Connections {
        target: root.popup

        function onAboutToShow() {
            const overlay = root.popup.parent
            root.saved = overlay ? overlay.Window.activeFocusItem : null
        }
        function onClosed() {
            if (root.saved)
                root.saved.forceActiveFocus(Qt.OtherFocusReason)
            root.saved = null
        }
    }
}
