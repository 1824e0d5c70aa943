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
            // A read-only data set takes no edits: say why before anything is typed.
            if (App.refuseEdit())
                return
            formPage.openFor(kind, existing)
        }
    }
}
