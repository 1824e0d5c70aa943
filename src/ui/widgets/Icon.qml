import QtQuick
import Pennaro

// A Material Icons glyph picked by its ligature name, e.g. "grid_view".
Text {
    id: root

    property string name
    property real size: 24

    text: root.name
    color: Theme.textGrey
    font.family: Theme.iconFont
    font.pixelSize: root.size
    width: root.size
    height: root.size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    renderType: Text.QtRendering
    Accessible.ignored: true
}
