import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// The tinted panel for a new log entry: month, balance, contribution and note, two a line at
// every width, then "Save Entry".
Rectangle {
    id: root

    required property EmergencyFundFormModel form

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

            PnoTextField {
                id: monthField
                objectName: "efMonthField"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                label: "MONTH-YEAR"
                hint: "YYYY-MM"
                text: root.form.monthText
                onTextChanged: root.form.monthText = monthField.text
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
                onAccepted: root.form.save()
            }
        }
        PnoPillButton {
            objectName: "efSaveEntry"
            Layout.fillWidth: true
            implicitHeight: 46
            text: "Save Entry"
            tint: Theme.accent
            onClicked: root.form.save()
        }
    }
}
