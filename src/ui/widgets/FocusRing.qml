import QtQuick
import Pennaro

// The keyboard focus mark: an accent outline just outside the control it is put in, clear of
// the control's own fill so it shows on accent-coloured buttons too.
//   shown         the control's visualFocus
//   cornerRadius  the control's corner radius
Rectangle {
    id: root

    property bool shown
    property real cornerRadius
    readonly property real gap: 3

    anchors.fill: parent
    anchors.margins: -root.gap
    radius: root.cornerRadius + root.gap
    color: "transparent"
    border.width: 2
    border.color: Theme.accent
    visible: root.shown
}
