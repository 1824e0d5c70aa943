import QtQuick
import Pennaro

// The screen of the shown page, as the page table names it; a key that names no page shows
// the dashboard.
Loader {
    id: root

    readonly property int page: App.bodyPage

    function show() {
        root.setSource(PageTable.screenUrl(root.page), PageTable.screenProperties(root.page))
    }

    focus: true
    onPageChanged: root.show()
    Component.onCompleted: root.show()
}
