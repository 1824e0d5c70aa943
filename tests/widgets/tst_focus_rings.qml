import QtQuick
import QtQuick.Controls
import QtTest
import Pennaro
import PennaroTest

// Every kind of focusable control marks keyboard focus with the accent ring, and only
// keyboard focus: a click leaves no ring behind.
Item {
    id: root

    width: 600
    height: 400

    Component {
        id: pnoChip
        PnoChip {
            text: "Food"
        }
    }
    Component {
        id: filterChip
        Chip {
            text: "Rent"
            tint: "#e91e63"
        }
    }
    Component {
        id: clearAll
        ClearAllButton {}
    }
    Component {
        id: softButton
        PnoSoftButton {
            text: "Delete"
        }
    }
    Component {
        id: monthArrow
        MonthNavBtn {
            text: "Older month"
        }
    }
    Component {
        id: headerIcon
        HeaderIconButton {
            tip: "Add"
        }
    }
    Component {
        id: navTile
        VNavTile {
            key: "goals"
            label: "Goals"
            iconName: "flag"
        }
    }
    Component {
        id: searchRow
        SearchResultRow {
            index: 0
            modelData: ({ month: "May 2025", kind: "Expense", category: "Food", description: "Bread",
                          amountText: "₹40", amountExact: "₹40.00", shownMonth: 0 })
        }
    }
    Component {
        id: amountText
        Text {
            text: "₹1.2 L"
            activeFocusOnTab: true
            ExactAmountTip {
                text: "₹1,20,000.00"
            }
        }
    }
    Component {
        id: accountsTotal
        AccountsTotal {
            totalText: "₹5.35 L"
            totalExact: "₹5,35,000"
        }
    }
    Item {
        id: elsewhere
        activeFocusOnTab: true
    }

    PnoTestCase {
        name: "FocusRings"
        when: windowShown

        // The FocusRing inside a control, wherever its style put it.
        function ringOf(item) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.cornerRadius !== undefined && child.gap !== undefined && child.shown !== undefined)
                    return child
                const inner = ringOf(child)
                if (inner)
                    return inner
            }
            return null
        }

        function test_ringOnKeyboardFocus_data() {
            return [
                { tag: "PnoChip", component: pnoChip },
                { tag: "filter Chip", component: filterChip },
                { tag: "Clear all", component: clearAll },
                { tag: "soft button", component: softButton },
                { tag: "month arrow", component: monthArrow },
                { tag: "card header icon", component: headerIcon },
                { tag: "navigation tile", component: navTile },
                { tag: "search result", component: searchRow },
                { tag: "amount with its tooltip", component: amountText, anyFocus: true },
                { tag: "accounts total", component: accountsTotal, anyFocus: true },
            ]
        }

        function test_ringOnKeyboardFocus(data) {
            const control = createTemporaryObject(data.component, root, { x: 40, y: 40 })
            verify(control)
            const ring = ringOf(control)
            verify(ring, "a FocusRing")
            verify(!ring.visible, "no ring before focus")
            control.forceActiveFocus(Qt.TabFocusReason)
            verify(ring.visible, "the ring shows on Tab focus")
            verify(Qt.colorEqual(ring.border.color, Theme.accent), "in the accent colour: " + ring.border.color)
            elsewhere.forceActiveFocus(Qt.TabFocusReason)
            verify(!ring.visible, "and goes with the focus")
            if (!data.anyFocus) {
                control.forceActiveFocus(Qt.MouseFocusReason)
                verify(!ring.visible, "a click shows no ring")
            }
        }
    }
}
