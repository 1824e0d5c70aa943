pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// The question asked before the run ends while changes have not reached the disk (saves
// withheld for an unreadable file, an outside change not answered, a failed last save):
// what would be lost, "Keep Pennaro open", "Quit without saving", and "Save a copy to another
// folder…", which writes the whole set to a folder the user picks and then quits.
//   mayQuit(): true when the run may end now; otherwise it asks and says false
//   quitConfirmed(): the user chose to end the run (without saving, or after the copy)
Dialog {
    id: root

    // Set once the user has answered: the close that follows goes through.
    property bool confirmed: false
    property string copyError
    property bool copying: false

    signal quitConfirmed

    function mayQuit(): bool {
        if (root.confirmed || App.unwrittenChanges === 0)
            return true
        root.copyError = ""
        root.copying = false
        root.open()
        return false
    }

    function quitNow() {
        root.confirmed = true
        root.close()
        root.quitConfirmed()
    }

    objectName: "quitGuard"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    title: qsTr("Quit Pennaro?")
    padding: 20
    closePolicy: Popup.CloseOnEscape
    width: Math.min(440, (parent ? parent.width : 460) - 32)

    Connections {
        target: App
        function onCopyFinished(error: string, cancelled: bool) {
            if (!root.copying)
                return
            root.copying = false
            if (cancelled)
                return
            root.copyError = error
            if (error.length === 0)
                root.quitNow()
        }
    }

    contentItem: ColumnLayout {
        spacing: 14

        BodyText {
            objectName: "quitLossText"
            Layout.fillWidth: true
            text: qsTr("%1. Quitting now loses %2.").arg(App.unwrittenText)
                  .arg(App.unwrittenChanges === 1 ? qsTr("it") : qsTr("them"))
            wrapMode: Text.Wrap
            font.weight: Font.DemiBold
        }
        HintText {
            objectName: "quitReasonText"
            Layout.fillWidth: true
            visible: text.length > 0
            text: App.outsideChangeNotice.length > 0 ? App.outsideChangeNotice
                  : App.fallbackNotice.length > 0 ? App.fallbackNotice : App.saveWarning
            wrapMode: Text.Wrap
            font.pixelSize: 13
        }
        HintText {
            objectName: "quitCopyError"
            Layout.fillWidth: true
            visible: root.copyError.length > 0
            text: qsTr("The copy was not saved: %1").arg(root.copyError)
            color: Theme.negativeText
            wrapMode: Text.Wrap
            font.pixelSize: 13
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8

            PnoPillButton {
                objectName: "quitSaveCopyButton"
                Layout.fillWidth: true
                text: qsTr("Save a copy to another folder…")
                outlined: true
                busy: root.copying
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: {
                    root.copying = true
                    root.copyError = ""
                    App.saveCopy()
                }
            }
            PnoPillButton {
                objectName: "quitWithoutSavingButton"
                Layout.fillWidth: true
                text: qsTr("Quit without saving")
                outlined: true
                tint: Theme.negative
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: root.quitNow()
            }
            PnoPillButton {
                objectName: "keepOpenButton"
                Layout.fillWidth: true
                // The safe answer has the keyboard first; Tab reaches the others, Return or
                // Space answers.
                focus: true
                text: qsTr("Keep Pennaro open")
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: root.close()
            }
        }
    }
}
