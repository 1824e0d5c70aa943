import QtQuick
import QtQuick.Templates as T

// Gives keyboard focus back to where it was when the popup opened, once it closes, so a
// keyboard user goes on from the button that opened it.
//   popup  the popup to watch
QtObject {
    id: root

    property T.Popup popup
    property Item saved
    // Whether the saved control showed its focus ring, so it shows it again.
    property bool savedVisual

    readonly property Connections watcher: Connections {
        target: root.popup

        function onAboutToShow() {
            const overlay = root.popup.parent
            root.saved = overlay ? overlay.Window.activeFocusItem : null
            root.savedVisual = root.saved !== null && root.saved.visualFocus === true // qmllint disable type
        }
        function onClosed() {
            if (root.saved)
                root.saved.forceActiveFocus(root.savedVisual ? Qt.TabFocusReason : Qt.OtherFocusReason)
            root.saved = null
        }
    }
}
