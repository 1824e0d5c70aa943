import QtQuick
import Pennaro

// A raised button draws its shadow through offscreen layers and a shader that a software
// rasterizer compiles the first time they are drawn: some 10 ms added to the first switch to
// a page that has one. Drawn once here, out of the window's sight, while the window rests.
Loader {
    id: root

    property int framesLeft: 2
    property bool done: false

    function run() {
        if (!root.done)
            root.active = true
    }

    function finish() {
        root.done = true
        root.active = false
    }

    objectName: "rendererWarmUp"
    x: -10000
    active: false
    sourceComponent: PnoFab {
        label: "+"
        focusPolicy: Qt.NoFocus
        Accessible.ignored: true
    }

    Connections {
        target: root.item ? root.Window.window : null
        function onFrameSwapped() {
            if (--root.framesLeft <= 0)
                root.finish()
        }
    }

    // A window that draws nothing (hidden, or a platform without frames) lets go all the same.
    Timer {
        interval: 1000
        running: root.item !== null
        onTriggered: root.finish()
    }
}
