pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pennaro

// The user's bank and deposit accounts as expandable cards, with the editor sheet.
Flickable {
    id: root

    // Opens the editor: "" adds a new account, an account key edits that account.
    function showAccountModal(existingKey: string) {
        modal.showAccountModal(existingKey)
    }

    contentWidth: width
    contentHeight: column.implicitHeight + Theme.pagePadding + 80
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    ScrollBar.vertical: ScrollBar {}

    readonly property FocusScroller focusScroller: FocusScroller {
        flickable: root
    }

    Shortcut {
        objectName: "newShortcut"
        sequence: "Ctrl+N"
        // A screen made ahead stays hidden until shown; its shortcut waits with it.
        enabled: root.visible
        onActivated: root.showAccountModal("")
    }
    AccountsModel {
        id: accounts
        // A page made ahead and kept hidden catches up as it is shown.
        paused: !root.visible
    }

    ColumnLayout {
        id: column
        y: Theme.pagePadding
        width: Math.min(720, root.width - 2 * Theme.pagePadding)
        x: (root.width - width) / 2
        spacing: 0

        AccountsTotal {
            Layout.fillWidth: true
            Layout.bottomMargin: 16
            visible: !accounts.isEmpty
            totalText: accounts.totalText
            totalExact: accounts.totalExact
        }

        ChartCard {
            objectName: "accountsCard"
            Layout.fillWidth: true
            title: "Accounts"
            showAdd: true
            addName: "Add account"
            onAdd: root.showAccountModal("")

            EmptyState {
                objectName: "accountsEmpty"
                Layout.fillWidth: true
                visible: accounts.isEmpty
                message: "No accounts yet. Add your first one!"
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: !accounts.isEmpty
                spacing: 10

                Repeater {
                    model: accounts.accounts
                    delegate: AccountCard {
                        id: card
                        Layout.fillWidth: true
                        onTapped: accounts.toggle(card.accountKey)
                        onEditRequested: root.showAccountModal(card.accountKey)
                        onDeleteRequested: accounts.askDelete(card.accountKey)
                        onCancelRequested: accounts.cancelDelete(card.accountKey)
                        onConfirmRequested: accounts.confirmDelete(card.accountKey)
                    }
                }
            }
        }
    }

    AccountModal {
        id: modal
        objectName: "accountModal"
    }
}
