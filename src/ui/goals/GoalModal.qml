pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// The goal editor in a bottom sheet: add mode, or edit mode for the goal `goalKey` names
// (a GoalsModel row key). Pages open it with their showGoalModal().
BottomSheet {
    id: root

    property string goalKey
    readonly property GoalFormModel form: GoalFormModel {}

    objectName: "goalModal"
    title: root.form.title
    submitButton: saveButton

    Component.onCompleted: {
        if (root.goalKey.length > 0)
            root.form.startEdit(root.goalKey)
    }

    PnoTextField {
        id: nameField
        objectName: "goalNameField"
        width: root.bodyWidth
        label: "Goal Name *"
        hint: "e.g. Emergency Fund"
        errorText: root.form.nameError
        text: root.form.name
        onTextChanged: root.form.name = nameField.text
    }

    Column {
        width: root.bodyWidth
        spacing: 4

        HintText {
            text: "Deadline"
            font.weight: Font.Medium
        }
        AbstractButton {
            id: deadlineBox
            objectName: "deadlineBox"
            width: parent.width
            implicitHeight: 48
            focusPolicy: Qt.StrongFocus
            Accessible.name: "Deadline " + (root.form.deadlineDisplay.length > 0 ? root.form.deadlineDisplay : "not set")
            onClicked: picker.openAt(root.form.pickerYear, root.form.pickerMonth)

            background: Rectangle {
                radius: Theme.fieldRadius
                color: Theme.card
                border.width: deadlineBox.visualFocus ? 2 : 1
                border.color: deadlineBox.visualFocus ? Theme.accent : Theme.outline
            }
            // The ids inside make this item immediate, which is intended: it replaces the style's own.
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
                    objectName: "deadlineText"
                    Layout.fillWidth: true
                    text: root.form.deadlineDisplay.length > 0 ? root.form.deadlineDisplay : "Select month"
                    color: root.form.deadlineDisplay.length > 0 ? Theme.textDark : Theme.textLight
                    font.pixelSize: 15
                    elide: Text.ElideRight
                }
                AbstractButton {
                    id: clearDeadline
                    objectName: "clearDeadline"
                    visible: root.form.deadline.length > 0
                    implicitWidth: 32
                    implicitHeight: 32
                    Accessible.name: "Clear deadline"
                    onClicked: root.form.clearDeadline()
                    contentItem: Icon {
                        name: "close"
                        size: 18
                        color: clearDeadline.hovered ? Theme.textDark : Theme.textLight
                    }
                    background: Item {}
                }
                Item {
                    implicitWidth: 2
                }
            }
        }
    }

    RowLayout {
        width: root.bodyWidth
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            spacing: 4

            PnoTextField {
                id: targetField
                objectName: "goalTargetField"
                Layout.fillWidth: true
                label: root.form.targetLabel
                hint: "0"
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                errorText: root.form.targetError
                text: root.form.targetText
                onTextChanged: root.form.targetText = targetField.text
            }
            CaptionText {
                objectName: "targetPreview"
                visible: root.form.targetPreview.length > 0
                text: root.form.targetPreview
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            spacing: 4

            HintText {
                text: root.form.currentLabel
                font.weight: Font.Medium
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 48
                radius: Theme.fieldRadius
                color: Theme.pageBackground

                TitleText {
                    objectName: "currentAmount"
                    anchors.verticalCenter: parent.verticalCenter
                    x: 14
                    width: parent.width - 28
                    text: root.form.currentText
                    elide: Text.ElideRight
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
            }
            CaptionText {
                objectName: "linkedLine"
                Layout.fillWidth: true
                text: root.form.linkedText
                wrapMode: Text.Wrap
                color: root.form.linked ? Theme.neutral : Theme.textLight
            }
        }
    }

    PnoTextField {
        id: notesField
        objectName: "goalNotesField"
        width: root.bodyWidth
        label: "Notes"
        hint: "Optional notes…"
        text: root.form.notes
        onTextChanged: root.form.notes = notesField.text
    }

    Column {
        width: root.bodyWidth
        spacing: 10

        HintText {
            text: "COLOUR"
            font.weight: Font.Bold
            font.letterSpacing: 1
        }
        Row {
            leftPadding: 4
            spacing: 10

            Repeater {
                model: root.form.swatches

                AccentSwatch {
                    required property int index
                    required property color modelData

                    objectName: "goalSwatch_" + index
                    width: 28
                    height: 28
                    swatchColor: modelData
                    selected: index === root.form.swatchIndex
                    Accessible.name: "Goal colour " + (index + 1)
                    onClicked: root.form.swatchIndex = index
                }
            }
        }
    }

    PnoPillButton {
        id: saveButton
        objectName: "saveGoal"
        width: root.bodyWidth
        implicitHeight: 48
        text: root.form.saveLabel
        tint: Theme.accent
        onClicked: {
            if (root.form.save())
                root.close()
        }
    }

    // Keeps the last field clear of an on-screen keyboard.
    Item {
        width: 1
        // Qt 6.4's type data gives Qt.inputMethod as a bare QObject.
        height: Qt.inputMethod.keyboardRectangle.height // qmllint disable type
    }

    MonthYearPicker {
        id: picker
        objectName: "goalMonthPicker"
        selectedYear: root.form.pickerYear
        selectedMonth: root.form.pickerMonth
        minYear: root.form.minYear
        minMonth: 1
        maxYear: root.form.maxYear
        maxMonth: 1
        onPicked: (year, month) => root.form.pickMonth(year, month)
    }
}
