import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// One expense, income or net-worth item. A tap opens or closes it; open, it offers "Edit"
// and "Delete", the latter confirmed inline. The open and confirming states are passed in
// (the page keeps them by item id); the card only reports.
// By keyboard the card is a Tab stop: Enter or Space opens and closes it, Delete asks to
// delete it, Esc steps back (the question, then the open card). Tab, Up and Down leave it
// through stepped(), so the list can bring out a card it has not created yet.
//   description, category, type, amountText, color, isEmergencyFund, goalName ("" for none),
//   expanded, confirmDelete, tabStop (whether Tab lands on the card itself)
//   signals toggled(), editRequested(), deleteAsked(), deleteConfirmed(), deleteCancelled(),
//   stepped(bool forward, bool byTab)
Item {
    id: root

    property string description
    property string category
    property string type
    property string amountText
    // The exact amount: in a tooltip, and beside the compact one while the card is open.
    property string amountExact
    property color color: Theme.accent
    property bool isEmergencyFund: false
    property string goalName
    property bool expanded: false
    property bool confirmDelete: false
    property bool tabStop: true

    signal toggled
    signal editRequested
    signal deleteAsked
    signal deleteConfirmed
    signal deleteCancelled
    signal stepped(bool forward, bool byTab)

    // Runs a card action, then moves focus to what the action shows, if focus was in the card
    // (a button that just hid would otherwise take it nowhere).
    // Whether keyboard focus is on the card or one of its buttons (an Item's activeFocus
    // covers only itself).
    function hasFocusWithin(): bool {
        for (let it = root.Window.activeFocusItem; it; it = it.parent) {
            if (it === root)
                return true
        }
        return false
    }

    // byKey: the action came from a key, so the focus it moves shows its ring.
    function act(action: var, next: Item, byKey: bool) {
        const focused = root.Window.activeFocusItem
        const inside = root.hasFocusWithin()
        const byKeyboard = byKey || focused === root || (focused && focused.visualFocus === true) // qmllint disable type
        action()
        if (inside && next && next.visible)
            next.forceActiveFocus(byKeyboard ? Qt.TabFocusReason : Qt.OtherFocusReason)
    }

    implicitHeight: card.implicitHeight + 8
    implicitWidth: 320
    activeFocusOnTab: root.tabStop
    Accessible.role: Accessible.Button
    Accessible.name: root.category + ", " + root.description + ", " + (root.amountExact.length > 0 ? root.amountExact : root.amountText)
    Accessible.description: root.expanded ? "Open" : ""
    Accessible.focusable: true

    Keys.onPressed: event => {
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier))
            return
        const onCard = root.activeFocus && root.Window.activeFocusItem === root
        switch (event.key) {
        case Qt.Key_Return:
        case Qt.Key_Enter:
        case Qt.Key_Space:
            if (!onCard)
                return
            root.toggled()
            break
        case Qt.Key_Delete:
            if (!root.confirmDelete)
                root.act(() => root.deleteAsked(), confirmDeleteButton, true)
            break
        case Qt.Key_Escape:
            if (root.confirmDelete)
                root.act(() => root.deleteCancelled(), root, true)
            else if (root.expanded)
                root.act(() => root.toggled(), root, true)
            else
                return
            break
        case Qt.Key_Up:
        case Qt.Key_Down:
            root.stepped(event.key === Qt.Key_Down, false)
            break
        case Qt.Key_Tab:
            // An open card's buttons come next; past them, or from a closed card, the list
            // decides.
            if (onCard && root.expanded)
                return
            root.stepped(true, true)
            break
        case Qt.Key_Backtab:
            if (!onCard)
                return
            root.stepped(false, true)
            break
        default:
            return
        }
        event.accepted = true
    }

    Rectangle {
        // The faint shadow below the card.
        x: card.x
        y: card.y + 1.5
        width: card.width
        height: card.height
        radius: card.radius
        color: Theme.shadowMedium
    }
    Rectangle {
        id: card
        width: parent.width
        implicitHeight: content.implicitHeight + 28
        height: implicitHeight
        radius: 14
        color: Theme.card
        border.width: 1
        border.color: root.expanded ? Theme.alpha(root.color, 64) : "transparent"

        // Below the content, so a tap on a button is the button's alone.
        MouseArea {
            objectName: "cardTapArea"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.toggled()
        }

        Rectangle {
            objectName: "typeBar"
            x: 0
            y: root.expanded ? 0 : (card.height - height) / 2
            width: 4
            height: root.expanded ? Math.max(40, card.height) : 40
            radius: 2
            color: root.color
        }

        ColumnLayout {
            id: content
            x: 18
            y: 14
            width: card.width - 32
            spacing: 6

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                TitleText {
                    objectName: "descriptionText"
                    Layout.fillWidth: true
                    text: root.description
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
                HintText {
                    objectName: "amountExactText"
                    visible: root.expanded && root.amountExact.length > 0
                             && root.amountExact !== root.amountText
                    text: root.amountExact
                    font.pixelSize: 13
                }
                TitleText {
                    objectName: "amountText"
                    text: root.amountText
                    font.pixelSize: 16

                    ExactAmountTip {
                        text: root.amountExact
                        focusItem: null
                    }
                }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 6

                PnoBadge {
                    objectName: "categoryBadge"
                    label: root.category
                    color: root.color
                }
                CaptionText {
                    height: 20
                    verticalAlignment: Text.AlignVCenter
                    text: root.type
                }
                PnoBadge {
                    objectName: "efBadge"
                    visible: root.isEmergencyFund
                    label: "EF"
                    color: Theme.positive
                }
                Rectangle {
                    objectName: "goalBadge"
                    visible: root.goalName.length > 0
                    width: goalRow.implicitWidth + 14
                    height: goalRow.implicitHeight + 6
                    radius: height / 2
                    color: Theme.alpha(Theme.neutral, 26)
                    Row {
                        id: goalRow
                        anchors.centerIn: parent
                        spacing: 3
                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "flag"
                            size: 12
                            color: Theme.neutral
                        }
                        CaptionText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.goalName
                            color: Theme.neutral
                            font.weight: Font.Bold
                        }
                    }
                }
            }

            Item {
                visible: root.expanded
                Layout.fillWidth: true
                implicitHeight: 25
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: 1
                    color: Theme.divider
                }
            }
            RowLayout {
                objectName: "actionsRow"
                visible: root.expanded && !root.confirmDelete
                Layout.fillWidth: true
                spacing: 8

                PnoPillButton {
                    objectName: "editButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: 40
                    text: "Edit"
                    iconName: "edit"
                    outlined: true
                    tint: root.color
                    Accessible.name: "Edit " + root.description
                    onClicked: root.editRequested()
                }
                PnoPillButton {
                    id: deleteButton
                    objectName: "deleteButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: 40
                    text: "Delete"
                    iconName: "delete_outline"
                    outlined: true
                    tint: Theme.negative
                    Accessible.name: "Delete " + root.description
                    background: Rectangle {
                        radius: height / 2
                        color: Theme.negativeTint
                    }
                    Keys.onTabPressed: root.stepped(true, true)
                    onClicked: root.act(() => root.deleteAsked(), confirmDeleteButton, false)
                }
            }
            RowLayout {
                objectName: "confirmRow"
                visible: root.expanded && root.confirmDelete
                Layout.fillWidth: true
                spacing: 8

                HintText {
                    Layout.fillWidth: true
                    text: "Delete this entry?"
                    wrapMode: Text.Wrap
                }
                PnoPillButton {
                    id: confirmDeleteButton
                    objectName: "confirmDeleteButton"
                    implicitHeight: 38
                    leftPadding: 16
                    rightPadding: 16
                    text: "Delete"
                    tint: Theme.negative
                    Accessible.name: "Delete " + root.description
                    onClicked: root.deleteConfirmed()
                }
                PnoPillButton {
                    objectName: "cancelDeleteButton"
                    implicitHeight: 38
                    leftPadding: 16
                    rightPadding: 16
                    text: "Cancel"
                    outlined: true
                    tint: Theme.textGrey
                    Keys.onTabPressed: root.stepped(true, true)
                    onClicked: root.act(() => root.deleteCancelled(), deleteButton, false)
                }
            }
        }
    }

    FocusRing {
        objectName: "focusRing"
        anchors.fill: card
        shown: root.activeFocus && root.Window.activeFocusItem === root
        cornerRadius: card.radius
    }
}
