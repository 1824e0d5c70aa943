pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Pennaro

// One account: name, note and balance; open, its details and the Edit and Delete buttons, or the
// delete confirmation. The page keeps the open and confirming state by account id.
// By keyboard the card is a Tab stop: Enter or Space opens and closes it, Delete asks to
// delete it, Esc steps back (the question, then the open card).
Rectangle {
    id: root

    required property string accountKey
    required property string name
    required property string note
    required property string balanceText
    required property bool hasBalance
    required property color cardColor
    required property var details // list of {label, value}
    required property bool expanded
    required property bool confirming
    required property string deleteText // the question, naming the rules that go too
    required property string balanceExact
    required property string status // "Matured", "Ended" or empty

    signal tapped
    signal editRequested
    signal deleteRequested
    signal cancelRequested
    signal confirmRequested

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

    objectName: "accountCard_" + root.accountKey
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: root.name + (root.note.length > 0 ? ", " + root.note : "") + ", "
                     + (root.hasBalance ? root.balanceExact : "no balance")
    Accessible.description: root.expanded ? "Open" : ""
    Accessible.focusable: true

    Keys.onPressed: event => {
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier))
            return
        switch (event.key) {
        case Qt.Key_Return:
        case Qt.Key_Enter:
        case Qt.Key_Space:
            if (root.Window.activeFocusItem !== root)
                return
            root.tapped()
            break
        case Qt.Key_Delete:
            if (!root.confirming) {
                root.act(() => {
                    // The question shows in the open card.
                    if (!root.expanded)
                        root.tapped()
                    root.deleteRequested()
                }, confirmDeleteButton, true)
            }
            break
        case Qt.Key_Escape:
            if (root.confirming)
                root.act(() => root.cancelRequested(), root, true)
            else if (root.expanded)
                root.act(() => root.tapped(), root, true)
            else
                return
            break
        default:
            return
        }
        event.accepted = true
    }
    implicitHeight: content.implicitHeight + 24
    radius: 12
    color: Theme.card
    border.width: 1
    border.color: root.expanded ? Theme.alpha(root.cardColor, 64) : "transparent"
    clip: true

    Behavior on border.color {
        ColorAnimation {
            duration: 150
        }
    }

    MouseArea {
        objectName: "cardTapArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }

    // The colour bar at the start; while open it runs the full height and follows the rounded
    // corners, so it is cut from a rectangle as round as the card.
    Item {
        objectName: "colorBar"
        y: root.expanded ? 0 : Math.max(0, content.y + header.y + (header.height - height) / 2)
        width: 4
        height: root.expanded ? root.height : 40
        clip: true
        Rectangle {
            width: parent.width + 2 * radius
            height: parent.height
            radius: root.expanded ? root.radius : 2
            color: root.cardColor
        }
    }

    ColumnLayout {
        id: content
        x: 16
        y: 12
        width: root.width - 16 - 14
        spacing: 10

        RowLayout {
            id: header
            Layout.fillWidth: true
            Layout.minimumHeight: 40
            spacing: 12

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                TitleText {
                    Layout.fillWidth: true
                    text: root.name
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                // A stop date that has passed: "Matured" or "Ended".
                PnoBadge {
                    objectName: "accountStatus"
                    visible: root.status.length > 0
                    label: root.status
                    color: Theme.blueGrey
                }
                CaptionText {
                    Layout.fillWidth: true
                    visible: root.note.length > 0
                    text: root.note
                    color: Theme.textGrey
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            BodyText {
                objectName: "balanceText"
                text: root.balanceText
                color: root.hasBalance ? Theme.textDark : Theme.textLight
                font.pixelSize: 16
                font.weight: root.hasBalance ? Font.Bold : Font.Normal

                ExactAmountTip {
                    text: root.balanceExact
                    focusItem: null
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            visible: root.expanded
            implicitHeight: 1
            color: Theme.divider
        }

        Flow {
            id: detailFlow
            objectName: "detailLines"
            Layout.fillWidth: true
            visible: root.expanded && root.details.length > 0
            // One spacing for both directions: lines stand 6 apart; each entry's right
            // padding makes entries on a line 16 apart.
            spacing: 6

            Repeater {
                model: root.details
                delegate: Row {
                    id: line
                    required property var modelData
                    rightPadding: 10
                    spacing: 4
                    HintText {
                        id: labelText
                        text: line.modelData.label + ":"
                        color: Theme.textLight
                    }
                    HintText {
                        id: valueText
                        // The unwrapped width comes from metrics: a wrapping text's own
                        // implicit width follows its width and would loop.
                        width: Math.min(Math.ceil(valueMetrics.advanceWidth) + 1,
                                        detailFlow.width - labelText.implicitWidth - line.spacing - line.rightPadding)
                        text: line.modelData.value
                        wrapMode: Text.Wrap
                        color: Theme.textDark
                        TextMetrics {
                            id: valueMetrics
                            font: valueText.font
                            text: valueText.text
                        }
                    }
                }
            }
        }

        RowLayout {
            objectName: "actionRow"
            Layout.fillWidth: true
            visible: root.expanded && !root.confirming
            spacing: 10

            PnoPillButton {
                objectName: "editButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: 38
                outlined: true
                tint: root.cardColor
                iconName: "edit"
                text: "Edit"
                Accessible.name: "Edit " + root.name
                onClicked: root.editRequested()
            }
            PnoPillButton {
                id: deleteButton
                objectName: "deleteButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: 38
                tint: Theme.negative
                iconName: "delete"
                text: "Delete"
                Accessible.name: "Delete " + root.name
                onClicked: root.act(() => root.deleteRequested(), confirmDeleteButton, false)
                contentItem: Row {
                    spacing: 8
                    Icon {
                        name: "delete"
                        size: 18
                        color: Theme.negative
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        text: deleteButton.text
                        font: deleteButton.font
                        color: Theme.negative
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                background: Rectangle {
                    radius: height / 2
                    color: deleteButton.down ? Theme.negativeTintPressed : deleteButton.hovered ? Theme.negativeTintHover : Theme.negativeTint
                    border.width: deleteButton.visualFocus ? 2 : 0
                    border.color: Theme.textDark
                }
            }
        }

        RowLayout {
            objectName: "confirmRow"
            Layout.fillWidth: true
            visible: root.expanded && root.confirming
            spacing: 8

            HintText {
                objectName: "deleteQuestion"
                Layout.fillWidth: true
                text: root.deleteText
                color: Theme.textDark
                font.pixelSize: 13
                font.weight: Font.Medium
                wrapMode: Text.Wrap
            }
            PnoPillButton {
                id: confirmDeleteButton
                objectName: "confirmDeleteButton"
                implicitHeight: 38
                leftPadding: 16
                rightPadding: 16
                tint: Theme.negative
                text: "Delete"
                Accessible.name: "Delete " + root.name
                onClicked: root.confirmRequested()
            }
            PnoPillButton {
                objectName: "cancelDeleteButton"
                implicitHeight: 38
                leftPadding: 16
                rightPadding: 16
                outlined: true
                tint: Theme.textGrey
                text: "Cancel"
                onClicked: root.act(() => root.cancelRequested(), deleteButton, false)
            }
        }
    }

    // Inside the edge: the card clips its colour bar, and would clip an outline outside it.
    FocusRing {
        objectName: "focusRing"
        anchors.margins: 0
        shown: root.activeFocus && root.Window.activeFocusItem === root
        cornerRadius: root.radius - 3
    }
}
