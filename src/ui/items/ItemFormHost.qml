import QtQuick
import Pennaro

// Shows the item form whenever anyone asks ItemForm for it (the add button, a card's
// "Edit", the dashboard's shortcuts).
Item {
    id: root

    readonly property alias form: formPage

    AddTransactionScreen {
        id: formPage
        objectName: "addTransactionScreen"
    }
    Connections {
        target: ItemForm

        function onOpenRequested(kind: int, existing: var) {
            formPage.openFor(kind, existing)
        }
    }
}
