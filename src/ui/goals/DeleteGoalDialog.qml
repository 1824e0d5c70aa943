import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// The question before a goal goes, with Cancel (or Esc) and Delete.
//   ask(goalKey, question) opens it; confirmed(goalKey) when Delete is pressed
Dialog {
    id: root

    property string goalKey
    property string question

    readonly property FocusReturn focusReturn: FocusReturn {
        popup: root
    }

    signal confirmed(string goalKey)

    function ask(key: string, text: string) {
        root.goalKey = key
        root.question = text
        root.open()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    padding: 20
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.min(360, (parent ? parent.width : 400) - 32)
    onOpened: cancelButton.forceActiveFocus()

    // The ids inside make this item immediate, which is intended: it replaces the style's own.
    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        spacing: 14

        BodyText {
            objectName: "deleteGoalQuestion"
            Layout.fillWidth: true
            text: root.question
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Item {
                Layout.fillWidth: true
            }
            Button {
                id: cancelButton
                objectName: "cancelDeleteGoal"
                text: "Cancel"
                flat: true
                Material.foreground: Theme.textGrey
                font.capitalization: Font.MixedCase
                Accessible.name: "Keep the goal"
                onClicked: root.close()
            }
            PnoPillButton {
                objectName: "confirmDeleteGoal"
                text: "Delete"
                tint: Theme.negative
                Accessible.name: "Delete the goal"
                onClicked: {
                    root.close()
                    root.confirmed(root.goalKey)
                }
            }
        }
    }
}
