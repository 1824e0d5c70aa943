import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// The copy-month dialog: two month lists, the notice line, "Cancel" and the copy button.
//   pageKey, accentColor; openFresh() opens it on the selected month
Dialog {
    id: root

    property string pageKey
    property color accentColor: Theme.accent
    readonly property alias model: copyModel

    function openFresh() {
        if (App.refuseEdit())
            return
        copyModel.open()
        root.open()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    title: "Copy Month"
    padding: 20
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.min(360, (parent ? parent.width : 400) - 32)

    CopyMonthModel {
        id: copyModel
        pageKey: root.pageKey
    }

    contentItem: ColumnLayout {
        spacing: 14

        HintText {
            Layout.fillWidth: true
            text: "Copy all entries from one month to another."
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }
        PnoComboBox {
            objectName: "fromMonthBox"
            Layout.fillWidth: true
            label: "From month"
            model: copyModel.monthLabels
            shownIndex: copyModel.fromIndex
            onChosen: index => copyModel.fromIndex = index
        }
        PnoComboBox {
            objectName: "toMonthBox"
            Layout.fillWidth: true
            label: "To month"
            model: copyModel.monthLabels
            shownIndex: copyModel.toIndex
            onChosen: index => copyModel.toIndex = index
        }
        InfoLine {
            objectName: "copyInfoLine"
            Layout.fillWidth: true
            iconName: copyModel.infoIcon
            text: copyModel.infoText
            tint: Theme.tone(copyModel.infoColor)
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "copyCancelButton"
                text: "Cancel"
                Accessible.name: text
                flat: true
                Material.foreground: Theme.textGrey
                font.capitalization: Font.MixedCase
                onClicked: root.close()
            }
            PnoPillButton {
                objectName: "copyConfirmButton"
                text: copyModel.copyText
                tint: root.accentColor
                enabled: copyModel.canCopy
                // The copy's notice, with Undo, comes from the history.
                onClicked: {
                    copyModel.copy()
                    root.close()
                }
            }
        }
    }
}
