pragma ComponentBehavior: Bound
import QtQuick
import Pennaro

// The transfer rule editor: from and to accounts, amount, day and note on a working copy.
BottomSheet {
    id: root

    readonly property TransferRuleFormModel form: TransferRuleFormModel {}
    readonly property real halfWidth: (root.bodyWidth - 12) / 2

    // "" opens an empty editor for a new rule; a rule key edits that rule.
    function showTransferRuleModal(existingKey: string) {
        if (existingKey.length === 0)
            root.form.startAdd()
        else if (!root.form.startEdit(existingKey))
            return
        root.open()
    }

    function submit() {
        if (root.form.save())
            root.close()
    }

    title: root.form.title
    submitButton: saveButton

    BodyText {
        objectName: "noAccountsText"
        visible: !root.form.hasAccounts
        width: root.bodyWidth
        text: "Add at least two accounts first."
        color: Theme.textGrey
        wrapMode: Text.Wrap
    }
    AccountPicker {
        objectName: "fromPicker"
        visible: root.form.hasAccounts
        width: root.bodyWidth
        label: "From Account *"
        names: root.form.accountNames
        currentIndex: root.form.fromIndex
        errorText: root.form.fromError
        onActivated: index => root.form.fromIndex = index
    }
    AccountPicker {
        objectName: "toPicker"
        visible: root.form.hasAccounts
        width: root.bodyWidth
        label: "To Account *"
        names: root.form.accountNames
        currentIndex: root.form.toIndex
        errorText: root.form.toError
        onActivated: index => root.form.toIndex = index
    }
    Row {
        visible: root.form.hasAccounts
        width: root.bodyWidth
        spacing: 12

        PnoTextField {
            objectName: "amountField"
            width: root.halfWidth
            label: root.form.amountLabel
            hint: "0"
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            text: root.form.amount
            errorText: root.form.amountError
            onTextChanged: root.form.amount = text
        }
        PnoTextField {
            objectName: "dayField"
            width: root.halfWidth
            label: "Day of Month *"
            hint: "1-31"
            inputMethodHints: Qt.ImhDigitsOnly
            text: root.form.day
            errorText: root.form.dayError
            onTextChanged: root.form.day = text
        }
    }
    PnoTextField {
        objectName: "ruleNoteField"
        visible: root.form.hasAccounts
        width: root.bodyWidth
        label: "Note"
        hint: "Optional"
        text: root.form.note
        onTextChanged: root.form.note = text
    }
    PnoPillButton {
        id: saveButton
        objectName: "saveRuleButton"
        visible: root.form.hasAccounts
        width: root.bodyWidth
        tint: Theme.accent
        text: root.form.saveText
        onClicked: root.submit()
    }
}
