pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// The item form: a full-window page over the frame that adds or edits one item. Nothing is
// stored until a save passes its checks; the close button and Esc leave without saving.
//   openFor(kind, existing)  kind 0 net worth, 1 income, 2 expense; existing: an item map or {}
Popup {
    id: root

    readonly property alias form: form
    // Set by a save: the page behind already shows the change, and the form goes at once
    // instead of fading over the frame that shows it.
    property bool saved: false
    readonly property FocusReturn focusReturn: FocusReturn {
        popup: root
    }

    function openFor(kind: int, existing: var) {
        form.start(kind, existing)
        root.saved = false
        scroller.contentY = 0
        root.open()
    }

    function save() {
        if (form.save()) {
            root.saved = true
            root.close()
        }
    }

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    onOpened: categoryBox.box.forceActiveFocus(Qt.TabFocusReason)

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: 150
        }
    }
    exit: Transition {
        enabled: !root.saved
        NumberAnimation {
            property: "opacity"
            from: 1
            to: 0
            duration: 120
        }
    }

    TransactionFormModel {
        id: form
    }

    background: Rectangle {
        color: Theme.pageBackground
    }

    // The ids inside make this item immediate, which is intended: it replaces the style's own.
    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 60
            color: Theme.card
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.border
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 12
                spacing: 8

                ToolButton {
                    objectName: "formCloseButton"
                    Accessible.name: "Cancel"
                    focusPolicy: Qt.StrongFocus
                    contentItem: Icon {
                        name: "close"
                        size: 24
                        color: Theme.textDark
                    }
                    ToolTip.visible: hovered
                    ToolTip.text: "Cancel"
                    ToolTip.delay: Theme.tooltipDelay
                    onClicked: root.close()
                }
                HeadingText {
                    objectName: "formTitle"
                    Layout.fillWidth: true
                    text: form.title
                    elide: Text.ElideRight
                    font.pixelSize: 20
                }
                Button {
                    objectName: "formTopSaveButton"
                    text: form.actionText
                    Accessible.name: form.actionText
                    flat: true
                    focusPolicy: Qt.NoFocus
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    font.capitalization: Font.MixedCase
                    Material.foreground: Theme.accent
                    onClicked: root.save()
                }
            }
        }

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: sections.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: sections
                width: Math.min(600, scroller.width - 32)
                x: (scroller.width - width) / 2
                y: 16
                spacing: 16

                FormSection {
                    Layout.fillWidth: true
                    caption: "TYPE"

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10
                        Repeater {
                            model: form.typeOptions
                            delegate: TypeSegment {
                                required property string modelData
                                objectName: "typeSegment_" + modelData
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                text: modelData
                                chosen: form.type === modelData
                                accentColor: Theme.accent
                                onClicked: form.setType(modelData)
                            }
                        }
                    }
                }

                FormSection {
                    Layout.fillWidth: true
                    caption: "DETAILS"

                    PnoComboBox {
                        id: categoryBox
                        objectName: "categoryBox"
                        visible: !form.addingCategory
                        Layout.fillWidth: true
                        label: "Category *"
                        hint: "Select category"
                        model: [...form.effectiveCats, "Add category"]
                        shownIndex: form.categoryIndex
                        errorText: form.categoryError
                        onChosen: index => form.chooseCategory(index)
                        delegate: MenuItem {
                            id: entry
                            required property int index
                            required property string modelData
                            readonly property bool isAdd: entry.index === form.effectiveCats.length
                            width: categoryBox.box.width
                            highlighted: categoryBox.box.highlightedIndex === entry.index
                            contentItem: Row {
                                spacing: 8
                                Icon {
                                    visible: entry.isAdd
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "add_circle_outline"
                                    size: 20
                                    color: Theme.accent
                                }
                                BodyText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: entry.modelData
                                    color: entry.isAdd ? Theme.accent : Theme.textDark
                                    font.pixelSize: 15
                                    font.weight: entry.isAdd ? Font.DemiBold : Font.Normal
                                }
                            }
                        }
                    }
                    RowLayout {
                        visible: form.addingCategory
                        Layout.fillWidth: true
                        spacing: 8

                        PnoTextField {
                            id: newCategoryField
                            objectName: "newCategoryField"
                            Layout.fillWidth: true
                            label: "New category"
                            text: form.newCategoryText
                            errorText: form.categoryError
                            onTextEdited: form.newCategoryText = newCategoryField.text
                            onAccepted: form.confirmNewCat()
                            onVisibleChanged: {
                                if (visible)
                                    newCategoryField.field.forceActiveFocus()
                            }
                        }
                        SquareIconButton {
                            objectName: "confirmNewCategoryButton"
                            Layout.alignment: Qt.AlignBottom
                            text: "Add"
                            iconName: "check"
                            fill: Theme.accent
                            iconColor: "white"
                            onClicked: form.confirmNewCat()
                        }
                        SquareIconButton {
                            objectName: "cancelNewCategoryButton"
                            Layout.alignment: Qt.AlignBottom
                            text: "Cancel"
                            iconName: "close"
                            bordered: true
                            onClicked: form.cancelNewCat()
                        }
                    }
                    PnoTextField {
                        id: descriptionField
                        objectName: "descriptionField"
                        Layout.fillWidth: true
                        label: "Description *"
                        hint: "Short description"
                        text: form.description
                        errorText: form.descriptionError
                        onTextEdited: form.description = descriptionField.text
                        onAccepted: amountField.field.forceActiveFocus()
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 14

                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.alignment: Qt.AlignTop
                            spacing: 2
                            PnoTextField {
                                id: amountField
                                objectName: "amountField"
                                Layout.fillWidth: true
                                label: form.amountLabel
                                hint: "0"
                                text: form.amountText
                                errorText: form.amountError
                                inputMethodHints: Qt.ImhFormattedNumbersOnly
                                onTextEdited: form.amountText = amountField.text
                                // The last text field: Enter saves.
                                onAccepted: root.save()
                            }
                            HintText {
                                objectName: "amountPreview"
                                visible: form.amountPreview.length > 0
                                text: form.amountPreview
                                color: Theme.textLight
                            }
                        }
                        PnoComboBox {
                            objectName: "monthBox"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.alignment: Qt.AlignTop
                            label: "Month"
                            model: form.monthLabels
                            shownIndex: form.monthIndex
                            errorText: form.monthError
                            onChosen: index => form.chooseMonth(index)
                        }
                    }
                }

                FormSection {
                    objectName: "optionsSection"
                    visible: form.showOptions
                    Layout.fillWidth: true
                    caption: "OPTIONS"

                    CheckBox {
                        objectName: "efCheckBox"
                        visible: form.optionControlsShown
                        Layout.fillWidth: true
                        text: "Include in Emergency Fund"
                        Accessible.name: text
                        checked: form.isEmergencyFund
                        onToggled: form.isEmergencyFund = checked
                    }
                    PnoComboBox {
                        objectName: "goalBox"
                        visible: form.optionControlsShown
                        Layout.fillWidth: true
                        label: "Link to Goal"
                        hint: "None"
                        model: form.goalLabels
                        shownIndex: form.goalIndex
                        onChosen: index => form.chooseGoal(index)
                    }
                }

                Button {
                    id: submitButton
                    objectName: "formSubmitButton"
                    Layout.fillWidth: true
                    implicitHeight: 52
                    text: form.submitText
                    Accessible.name: form.submitText
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    font.capitalization: Font.MixedCase
                    Material.foreground: "white"
                    onClicked: root.save()
                    background: Rectangle {
                        radius: 14
                        color: submitButton.down ? Qt.darker(Theme.accent, 1.15) : Theme.accent

                        FocusRing {
                            shown: submitButton.visualFocus
                            cornerRadius: parent.radius
                        }
                    }
                }
            }
        }
    }
}
