import QtQuick
import QtQuick.Controls.Material
import Pennaro

// The exact amount behind a compact one, shown in a tooltip while the pointer rests on the
// parent or the parent has the keyboard focus. Fills its parent.
//   text: the exact amount ("₹11,95,000.50"); shown: whether the tooltip is up
Item {
    id: root

    property string text
    // The item whose keyboard focus also shows the tooltip; the parent unless told.
    property Item focusItem: root.parent
    readonly property bool shown: root.text.length > 0
                                  && (hover.hovered || (root.focusItem !== null && root.focusItem.activeFocus))

    anchors.fill: parent

    HoverHandler {
        id: hover
    }

    // A text that takes focus for its tooltip marks it as controls do.
    FocusRing {
        shown: root.focusItem !== null && root.focusItem === root.parent && root.focusItem.activeFocus
        cornerRadius: 4
    }

    ToolTip.visible: root.shown
    ToolTip.delay: hover.hovered ? Theme.tooltipDelay : 0
    ToolTip.text: root.text
}
