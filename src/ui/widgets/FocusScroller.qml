import QtQuick

// Scrolls the flickable so that whatever keyboard focus moves to inside it comes into view,
// as Tab walks down a page longer than the window.
//   flickable  the page's flickable
QtObject {
    id: root

    property Flickable flickable
    readonly property Item focused: root.flickable ? root.flickable.Window.activeFocusItem : null
    // Room left above and below the focused item.
    readonly property real margin: 16

    function isInside(item: Item): bool {
        for (let it = item; it; it = it.parent) {
            if (it === root.flickable.contentItem)
                return true
        }
        return false
    }

    onFocusedChanged: {
        const f = root.flickable
        const item = root.focused
        if (!f || !item || !root.isInside(item))
            return
        const r = item.mapToItem(f.contentItem, 0, 0, item.width, item.height)
        const maxY = Math.max(0, f.contentHeight - f.height)
        if (r.y - root.margin < f.contentY)
            f.contentY = Math.max(0, r.y - root.margin)
        else if (r.y + r.height + root.margin > f.contentY + f.height)
            f.contentY = Math.min(maxY, r.y + r.height + root.margin - f.height)
    }
}
