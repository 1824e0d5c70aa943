import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// An item page ("networth", "income" or "expense"): copy button and month picker, the month's
// type totals, the filters, the count and total, and one card per listed item. The cards are
// a virtualized list; everything above them scrolls with it as its header.
// Not "ComponentBehavior: Bound": Qt 6.4 fails to create the list's header and delegate
// under it ("Component is not ready"). They reach this file's ids unqualified, which the
// linter flags; the delegate still takes its roles as required properties.
Item {
    id: root

    // The item kind, a TransactionType
    property int kind
    readonly property alias model: screenModel
    readonly property alias list: list

    // Brings a card's top to the top of the list once the card's new height is laid out.
    function scrollIntoView(itemId: real) {
        scrollTimer.itemId = itemId
        scrollTimer.restart()
    }

    // Focus on a card: the list makes the row's card first (it may not exist yet), shows it,
    // and keeps it as the card Tab comes back to.
    function focusCard(row: int, reason: int) {
        list.currentIndex = row
        list.positionViewAtIndex(row, ListView.Contain)
        const item = list.itemAtIndex(row)
        if (item)
            item.card.forceActiveFocus(reason) // qmllint disable type
    }

    function inCard(item: Item): bool {
        for (let it = item; it; it = it.parent) {
            if (it.objectName === "transactionCard")
                return true
        }
        return false
    }

    function within(item: Item, ancestor: Item): bool {
        for (let it = item; it; it = it.parent) {
            if (it === ancestor)
                return true
        }
        return false
    }

    // From a card to the cards beside it; past the ends Tab leaves the list. The focus chain
    // alone would follow the order the delegates were made in, not the rows.
    function step(row: int, forward: bool, byTab: bool, from: Item) {
        const next = row + (forward ? 1 : -1)
        const reason = forward ? Qt.TabFocusReason : Qt.BacktabFocusReason
        if (next >= 0 && next < list.count) {
            root.focusCard(next, reason)
            return
        }
        if (!byTab)
            return
        let it = from
        for (let i = 0; i < 1000; ++i) {
            it = it.nextItemInFocusChain(forward)
            if (!it || it === from)
                return
            if (!root.inCard(it) && !(forward && root.within(it, list.headerItem))) {
                it.forceActiveFocus(reason)
                return
            }
        }
    }

    // After a card is deleted by keyboard, focus goes to the card now in its place.
    function focusAfterDelete(row: int) {
        if (list.count > 0) {
            root.focusCard(Math.min(row, list.count - 1), Qt.TabFocusReason)
        } else if (list.headerItem) {
            const first = list.headerItem.nextItemInFocusChain(true)
            if (first)
                first.forceActiveFocus(Qt.TabFocusReason)
        }
    }

    // Whatever focus moves to in the list (a card, a filter chip) is brought clear of the
    // edges and of the add button over the bottom.
    readonly property Item focused: root.Window.activeFocusItem
    onFocusedChanged: {
        const item = root.focused
        if (!item || !root.within(item, list.contentItem))
            return
        const margin = 12
        const r = item.mapToItem(list.contentItem, 0, 0, item.width, item.height)
        const least = list.originY - list.topMargin
        const most = Math.max(least, list.originY + list.contentHeight + list.bottomMargin - list.height)
        let y = list.contentY
        if (r.y + r.height + margin > y + list.height - list.bottomMargin)
            y = r.y + r.height + margin - list.height + list.bottomMargin
        if (r.y - margin < y)
            y = r.y - margin
        list.contentY = Math.min(Math.max(y, least), most)
    }

    TransactionScreenModel {
        id: screenModel
        kind: root.kind
        // Made ahead and hidden, the page follows no change until it is shown.
        paused: !root.visible
        onCardOpened: itemId => {
            list.positionViewAtIndex(screenModel.rowOfItem(itemId), ListView.Contain)
            root.scrollIntoView(itemId)
        }
    }

    Timer {
        id: scrollTimer

        property real itemId

        interval: 20
        onTriggered: {
            const card = list.itemAtIndex(screenModel.rowOfItem(scrollTimer.itemId))
            if (!card)
                return
            // The bottom margin counts: the last card can then rise clear of the add button.
            const least = list.originY - list.topMargin
            const most = Math.max(least, list.originY + list.contentHeight + list.bottomMargin - list.height)
            scrollAnimation.to = Math.min(Math.max(card.y, least), most)
            scrollAnimation.restart()
        }
    }
    NumberAnimation {
        id: scrollAnimation
        target: list
        property: "contentY"
        duration: 150
        easing.type: Easing.OutCubic
    }

    ListView {
        id: list
        objectName: "itemList"
        anchors.fill: parent
        clip: true
        model: screenModel.items
        reuseItems: false
        // Room below the last card for the floating add button.
        bottomMargin: 88
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        // qmllint disable unqualified
        header: ItemListHeader {
            width: list.width
            screenModel: root.model
            // A page made ahead lays its header out while hidden, and the header may grow
            // after the list was placed (type totals, chips): it opens at the top all the same.
            onHeightChanged: {
                if (!root.visible)
                    list.contentY = list.originY
            }
        }

        delegate: Item {
            id: cardDelegate

            required property int index
            required property real itemId
            required property string type
            required property string category
            required property string description
            required property string amountText
            required property string amountExact
            required property color typeColor
            required property bool isEmergencyFund
            required property string goalName
            required property bool expanded
            required property bool confirmDelete

            readonly property alias card: card

            objectName: "card_" + cardDelegate.index
            width: list.width
            height: card.implicitHeight

            TransactionCard {
                id: card
                objectName: "transactionCard"
                // Only one card is in the focus chain; the list steps between them.
                tabStop: cardDelegate.index === Math.max(0, list.currentIndex)
                x: 16
                width: parent.width - 32
                description: cardDelegate.description
                category: cardDelegate.category
                type: cardDelegate.type
                amountText: cardDelegate.amountText
                amountExact: cardDelegate.amountExact
                color: cardDelegate.typeColor
                isEmergencyFund: cardDelegate.isEmergencyFund
                goalName: cardDelegate.goalName
                expanded: cardDelegate.expanded
                confirmDelete: cardDelegate.confirmDelete
                onToggled: {
                    const opening = !cardDelegate.expanded
                    screenModel.toggleCard(cardDelegate.itemId)
                    if (opening)
                        root.scrollIntoView(cardDelegate.itemId)
                }
                onEditRequested: ItemForm.openEdit(screenModel.kind, screenModel.itemMap(cardDelegate.itemId))
                onDeleteAsked: {
                    screenModel.askDelete(cardDelegate.itemId)
                    root.scrollIntoView(cardDelegate.itemId)
                }
                onDeleteConfirmed: {
                    const row = cardDelegate.index
                    const hadFocus = card.hasFocusWithin()
                    screenModel.deleteItem(cardDelegate.itemId)
                    if (hadFocus)
                        Qt.callLater(root.focusAfterDelete, row) // qmllint disable type
                }
                onStepped: (forward, byTab) => root.step(cardDelegate.index, forward, byTab, card)
                onDeleteCancelled: screenModel.cancelDelete(cardDelegate.itemId)
            }
        }
        // qmllint enable unqualified
    }
}
