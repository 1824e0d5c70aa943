import QtQuick
import Pennaro

// The screen of the shown page, as the page table names it; a key that names no page shows
// the dashboard. Every switch shows a screen that no one has seen yet, so a page opens as it
// always did: unscrolled, unfiltered, taking a filter handed to it on the way. With
// makeAhead the screens of the other pages are made while the window is idle and kept
// hidden (their models paused until shown); a switch then only shows one. An item page's
// screen is made with its kind, so its list is read and its cards made while idle; what the
// page is handed as it opens (a pending filter, a search result's card) it takes only once
// shown.
FocusScope {
    id: root

    readonly property int page: App.bodyPage
    // Make the other pages' screens ahead of time (the app's window; tests make each on
    // demand).
    property bool makeAhead: false
    // The shown screen.
    readonly property Item item: root.shown ? root.shown.screen : null

    property PageHolder shown: null
    // Holders of screens made ahead, by page.
    property var ahead: ({})
    // The one being made: { page, holder, incubator }.
    property var making: null
    property var components: ({})

    function component(page: int): Component {
        if (!root.components[page])
            root.components[page] = Qt.createComponent(PageTable.screenUrl(page))
        return root.components[page]
    }

    function show() {
        if (root.making && root.making.page === root.page)
            root.making.incubator.forceCompletion()
        const properties = PageTable.screenProperties(root.page)
        const madeAhead = root.ahead[root.page] ?? null
        let holder = madeAhead
        if (madeAhead) {
            delete root.ahead[root.page]
        } else {
            holder = root.makeHolder(root.page)
            properties.width = root.width
            properties.height = root.height
            holder.screen = root.component(root.page).createObject(holder, properties)
            holder.screen.anchors.fill = holder
        }
        const old = root.shown
        root.shown = holder
        holder.visible = true
        holder.focus = true
        if (madeAhead)
            holder.screen.objectName = properties.objectName
        if (old) {
            old.visible = false
            old.destroy()
        }
        root.scheduleAhead(old ? 400 : 1000)
    }

    function scheduleAhead(delay: int) {
        if (!root.makeAhead)
            return
        aheadTimer.interval = delay
        aheadTimer.restart()
    }

    function makeHolder(page: int): PageHolder {
        return holderComponent.createObject(root, { page: page }) as PageHolder
    }

    // Starts making the next missing screen; each one made starts the next.
    function makeNext() {
        if (root.making)
            return
        for (const page of PageTable.otherPages(root.page)) {
            if (root.ahead[page])
                continue
            const holder = root.makeHolder(page)
            const properties = { width: root.width, height: root.height }
            // Unnamed while hidden: only the shown page answers to its name.
            const kind = PageTable.screenProperties(page).kind
            if (kind !== undefined)
                properties.kind = kind
            const incubator = root.component(page).incubateObject(holder, properties, Qt.Asynchronous)
            root.making = { page: page, holder: holder, incubator: incubator }
            if (incubator.status === Component.Ready)
                root.madeAhead()
            else
                incubator.onStatusChanged = () => root.madeAhead()
            return
        }
        warmUp.run()
    }

    function madeAhead() {
        const made = root.making
        if (!made || made.incubator.status === Component.Loading)
            return
        root.making = null
        if (made.incubator.status !== Component.Ready) {
            made.holder.destroy()
            return
        }
        made.holder.screen = made.incubator.object
        made.holder.screen.anchors.fill = made.holder
        root.ahead[made.page] = made.holder
        root.scheduleAhead(0)
    }

    Component {
        id: holderComponent
        PageHolder {}
    }

    RendererWarmUp {
        id: warmUp
    }

    // Screens are made once the window rests: a second after the first page (its first frame
    // comes first), a little after a switch, and one after the other.
    Timer {
        id: aheadTimer
        onTriggered: root.makeNext()
    }

    focus: true
    onMakeAheadChanged: root.scheduleAhead(1000)
    onPageChanged: root.show()
    Component.onCompleted: root.show()
    Component.onDestruction: {
        if (root.making)
            root.making.incubator.forceCompletion()
    }
}
