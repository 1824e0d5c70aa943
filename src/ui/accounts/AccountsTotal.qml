import QtQuick
import QtQuick.Layouts
import Pennaro

// The total of the account balances, above the cards; the exact sum in a tooltip.
//   totalText, totalExact
PnoCard {
    id: root

    property string totalText
    property string totalExact

    objectName: "accountsTotal"
    padding: 20
    activeFocusOnTab: true
    Accessible.role: Accessible.StaticText
    Accessible.name: "Total balance: " + (root.totalExact.length > 0 ? root.totalExact : root.totalText)

    // Held as a property: a child would land in the card's content layout.
    readonly property FocusRing focusRing: FocusRing {
        parent: root
        shown: root.activeFocus
        cornerRadius: root.radius
    }

    contentItem: RowLayout {
        spacing: 12

        HintText {
            Layout.fillWidth: true
            text: "Total balance"
            elide: Text.ElideRight
            font.pixelSize: 13
        }
        AmountText {
            objectName: "accountsTotalValue"
            text: root.totalText
            font.pixelSize: 24

            ExactAmountTip {
                text: root.totalExact
                focusItem: root
            }
        }
    }
}
