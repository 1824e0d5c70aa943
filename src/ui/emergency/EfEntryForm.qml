import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// The tinted panel for a log entry, new or being corrected: month (from the month picker),
// balance, contribution and note, two a line at every width, then "Save Entry", or
// "Save Changes" and "Delete" (asked again) for an entry being corrected.
Rectangle {
    id: root

    required property EmergencyFundFormModel form
    // The delete of the entry being corrected waits for a second press.
    property bool confirmingDelete: false

    // The form closed from the keyboard (saved by Enter, or left by Esc): the page puts
    // focus back where the form was opened.
    signal leftByKey

    // Where typing starts: the month already holds the current month.
    function focusFirstField() {
        balanceField.field.forceActiveFocus(Qt.TabFocusReason)
    }

    function saveByKey() {
        if (root.form.save() && !root.form.open)
            root.leftByKey()
    }

    Keys.onEscapePressed: {
        root.form.open = false
        root.leftByKey()
    }

    Connections {
        target: root.form
        function onFormChanged() {
            if (!root.form.editing)
                root.confirmingDelete = false
        }
    }

    implicitHeight: column.implicitHeight + 32
    radius: 12
    color: Theme.pageBackground

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        spacing: 12

        GridLayout {
            objectName: "efFields"
            Layout.fillWidth: true
            columns: 2
            columnSpacing: 12
            rowSpacing: 12

            ColumnLayout {
                objectName: "efMonthField"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                spacing: 4

                CaptionText {
                    text: "MONTH-YEAR"
                    color: Theme.textGrey
                    font.weight: Font.Bold
                }
                AbstractButton {
                    id: monthBox
                    objectName: "efMonthBox"
                    Layout.fillWidth: true
                    implicitHeight: 48
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: "Month " + root.form.monthDisplay
                    onClicked: picker.openAt(root.form.pickerYear, root.form.pickerMonth)
                    Keys.onReturnPressed: monthBox.clicked()
                    Keys.onEnterPressed: monthBox.clicked()

                    background: Rectangle {
                        radius: Theme.fieldRadius
                        color: Theme.card
                        border.width: monthBox.visualFocus ? 2 : 1
                        border.color: monthBox.visualFocus ? Theme.accent : Theme.outline
                    }
                    contentItem: RowLayout { // qmllint disable deferred-property-id
                        spacing: 10

                        Item {
                            implicitWidth: 4
                        }
                        Icon {
                            name: "calendar_today"
                            size: 18
                            color: Theme.textGrey
                        }
                        BodyText {
                            objectName: "efMonthText"
                            Layout.fillWidth: true
                            text: root.form.monthDisplay
                            font.pixelSize: 15
                            elide: Text.ElideRight
                        }
                    }
                }
            }
            PnoTextField {
                id: balanceField
                objectName: "efBalanceField"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                label: root.form.balanceLabel.toUpperCase()
                hint: "0"
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                errorText: root.form.balanceError
                text: root.form.balanceText
                onTextChanged: root.form.balanceText = balanceField.text
                // Enter in any one-line field saves, as in the sheets.
                onAccepted: root.saveByKey()
            }
            PnoTextField {
                id: contributionField
                objectName: "efContributionField"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                label: root.form.contributionLabel.toUpperCase()
                hint: "0"
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                errorText: root.form.contributionError
                text: root.form.contributionText
                onTextChanged: root.form.contributionText = contributionField.text
                onAccepted: root.saveByKey()
            }
            PnoTextField {
                id: noteField
                objectName: "efNoteField"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                label: "NOTE"
                hint: "Optional"
                text: root.form.noteText
                onTextChanged: root.form.noteText = noteField.text
                onAccepted: root.saveByKey()
            }
        }
        RowLayout {
            Layout.fillWidth: true
            visible: !root.confirmingDelete
            spacing: 10

            PnoPillButton {
                objectName: "efSaveEntry"
                Layout.fillWidth: true
                implicitHeight: 46
                text: root.form.saveLabel
                tint: Theme.accent
                onClicked: root.form.save()
            }
            PnoPillButton {
                objectName: "efDeleteEntry"
                visible: root.form.editing
                implicitHeight: 46
                outlined: true
                tint: Theme.negative
                iconName: "delete"
                text: "Delete"
                onClicked: root.confirmingDelete = true
            }
        }
        RowLayout {
            objectName: "efConfirmDelete"
            Layout.fillWidth: true
            visible: root.confirmingDelete
            spacing: 8

            HintText {
                objectName: "efDeleteQuestion"
                Layout.fillWidth: true
                text: root.form.deleteQuestion
                color: Theme.textDark
                font.pixelSize: 13
                font.weight: Font.Medium
                wrapMode: Text.Wrap
            }
            PnoPillButton {
                objectName: "efConfirmDeleteButton"
                implicitHeight: 38
                leftPadding: 16
                rightPadding: 16
                tint: Theme.negative
                text: "Delete"
                onClicked: {
                    root.confirmingDelete = false
                    root.form.deleteEntry()
                }
            }
            PnoPillButton {
                objectName: "efCancelDeleteButton"
                implicitHeight: 38
                leftPadding: 16
                rightPadding: 16
                outlined: true
                tint: Theme.textGrey
                text: "Cancel"
                onClicked: root.confirmingDelete = false
            }
        }
    }

    MonthYearPicker {
        id: picker
        objectName: "efMonthPicker"
        selectedYear: root.form.pickerYear
        selectedMonth: root.form.pickerMonth
        minYear: root.form.minYear
        minMonth: 1
        maxYear: root.form.maxYear
        maxMonth: 12
        onPicked: (year, month) => root.form.pickMonth(year, month)
    }
}
