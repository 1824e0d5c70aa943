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

    TransactionScreenModel {
        id: screenModel
        kind: root.kind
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

            objectName: "card_" + cardDelegate.index
            width: list.width
            height: card.implicitHeight

            TransactionCard {
                id: card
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
                onDeleteConfirmed: screenModel.deleteItem(cardDelegate.itemId)
                onDeleteCancelled: screenModel.cancelDelete(cardDelegate.itemId)
            }
        }
        // qmllint enable unqualified
    }
}
