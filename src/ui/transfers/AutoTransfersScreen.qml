pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pennaro

// Standing monthly transfers between the user's accounts, drawn as a diagram by source account.
Flickable {
    id: root

    // Opens the editor: "" adds a new rule, a rule key edits that rule.
    function showTransferRuleModal(existingKey: string) {
        modal.showTransferRuleModal(existingKey)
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
        onActivated: root.showTransferRuleModal("")
    }
    TransfersModel {
        id: transfers
        // A page made ahead and kept hidden catches up as it is shown.
        paused: !root.visible
    }

    ColumnLayout {
        id: column
        y: Theme.pagePadding
        width: Math.min(720, root.width - 2 * Theme.pagePadding)
        x: (root.width - width) / 2
        spacing: 0

        ChartCard {
            objectName: "transfersCard"
            Layout.fillWidth: true
            title: "Auto Transfers"
            showAdd: transfers.canAdd
            addName: "Add transfer rule"
            onAdd: root.showTransferRuleModal("")

            EmptyState {
                objectName: "transfersEmpty"
                Layout.fillWidth: true
                visible: transfers.emptyText.length > 0
                message: transfers.emptyText
            }
            TransferFlowChart {
                objectName: "flowChart"
                Layout.fillWidth: true
                visible: transfers.emptyText.length === 0
                groups: transfers.groups
                onEditRequested: key => root.showTransferRuleModal(key)
                onDeleteRequested: key => transfers.deleteRule(key)
            }
        }
    }

    TransferRuleModal {
        id: modal
        objectName: "transferRuleModal"
    }
}
