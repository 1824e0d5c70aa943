import QtQuick
import QtQuick.Layouts

// A part of a page that may show up a few frames after the rest: it is built in slices between
// frames, so the page's first frame waits only for what is made at once. Its place in the item
// tree, and so the Tab order, is where the loader stands.
Loader {
    readonly property bool ready: status === Loader.Ready

    asynchronous: true
    Layout.fillWidth: true
}
