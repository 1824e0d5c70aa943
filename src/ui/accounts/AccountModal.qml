pragma ComponentBehavior: Bound
import QtQuick
import Pennaro

// The account editor: eight fields on a working copy; "Add Account" / "Save Changes" validates and
// saves, and the sheet closes only when the account was saved.
BottomSheet {
    id: root

    readonly property AccountFormModel form: AccountFormModel {}
    readonly property real halfWidth: (root.bodyWidth - 12) / 2

    // "" opens an empty editor for a new account; an account key edits that account.
    function showAccountModal(existingKey: string) {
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

    PnoTextField {
        id: nameField
        objectName: "nameField"
        width: root.bodyWidth
        label: "Account Name *"
        hint: "e.g. SBI - Keltu"
        text: root.form.name
        errorText: root.form.nameError
        onTextChanged: root.form.name = text
    }
    PnoTextField {
        objectName: "balanceField"
        width: root.bodyWidth
        label: root.form.balanceLabel
        hint: "0"
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        text: root.form.balance
        errorText: root.form.balanceError
        onTextChanged: root.form.balance = text
    }
    PnoTextField {
        objectName: "noteField"
        width: root.bodyWidth
        label: "Note"
        hint: "Optional"
        text: root.form.note
        onTextChanged: root.form.note = text
    }
    Row {
        width: root.bodyWidth
        spacing: 12

        PnoTextField {
            objectName: "startDateField"
            width: root.halfWidth
            label: "Start Date"
            hint: "YYYY-MM-DD"
            inputMethodHints: Qt.ImhDate
            text: root.form.startDate
            errorText: root.form.startDateError
            onTextChanged: root.form.startDate = text
        }
        PnoTextField {
            objectName: "stopDateField"
            width: root.halfWidth
            label: "End Date"
            hint: "YYYY-MM-DD"
            inputMethodHints: Qt.ImhDate
            text: root.form.stopDate
            errorText: root.form.stopDateError
            onTextChanged: root.form.stopDate = text
        }
    }
    PnoTextField {
        objectName: "interestRateField"
        width: root.bodyWidth
        label: "Interest Rate (%)"
        hint: "0.00"
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        text: root.form.interestRate
        errorText: root.form.interestRateError
        onTextChanged: root.form.interestRate = text
    }
    PnoTextField {
        objectName: "nomineeField"
        width: root.bodyWidth
        label: "Nominee"
        hint: "Optional"
        text: root.form.nominee
        onTextChanged: root.form.nominee = text
    }
    NotesArea {
        objectName: "commentsField"
        width: root.bodyWidth
        label: "Comments"
        hint: "Optional notes…"
        text: root.form.comments
        onTextChanged: root.form.comments = text
    }
    PnoPillButton {
        id: saveButton
        objectName: "saveButton"
        width: root.bodyWidth
        tint: Theme.accent
        text: root.form.saveText
        onClicked: root.submit()
    }
}
