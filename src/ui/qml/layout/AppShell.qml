import QtQuick
import QtQuick.Controls.Material
import QtQuick.Dialogs
import Pennaro

// Chooses what fills the window: the introduction slides until they are dismissed, then the
// page frame once a data set is loaded, and the setup screen before that.
Item {
    id: root

    readonly property string mode: App.showOnboarding ? "slides" : App.isLoaded ? "frame" : "setup"
    readonly property alias content: content

    function showFolderDialog() {
        if (!FolderChooser.pending)
            return
        if (dialogLoader.active)
            dialogLoader.item.open()
        else
            dialogLoader.active = true
    }

    Loader {
        id: content
        objectName: "shellContent"
        anchors.fill: parent
        focus: true
        sourceComponent: {
            switch (root.mode) {
            case "slides":
                return slides
            case "frame":
                return frame
            default:
                return setup
            }
        }
    }

    Component {
        id: slides

        OnboardingScreen {
            objectName: "onboardingScreen"
            onDone: App.dismissOnboarding()
        }
    }
    Component {
        id: setup

        SetupScreen {
            objectName: "setupScreen"
        }
    }
    Component {
        id: frame

        PageFrame {
            objectName: "pageFrame"
        }
    }

    // The storage asks for a folder through FolderChooser; the dialog is made on first use.
    Loader {
        id: dialogLoader
        objectName: "folderDialogLoader"
        active: false
        sourceComponent: FolderDialog {
            title: FolderChooser.title
            currentFolder: FolderChooser.startFolder
            onAccepted: FolderChooser.deliver(selectedFolder)
            onRejected: FolderChooser.cancel()
        }
        onLoaded: item.open()
    }
    Connections {
        target: FolderChooser

        function onRequested() {
            // Shown on the next turn, so a request answered at once (a scripted run) shows none.
            Qt.callLater(root.showFolderDialog)
        }
    }

    NoticeBar {
        objectName: "notice"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        maxWidth: Math.min(560, root.width - 32)
    }
}
