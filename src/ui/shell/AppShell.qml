import QtQuick
import QtQuick.Controls.Material
import Pennaro

// Chooses what fills the window: the introduction slides until they are dismissed, then the
// page frame once a data set is loaded, and the setup screen before that.
Item {
    id: root

    readonly property string mode: App.showOnboarding ? "slides" : App.isLoaded ? "frame" : "setup"
    readonly property alias content: content
    // Passed to the page frame: the app's window makes pages ahead, tests make them on demand.
    property bool makePagesAhead: false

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
    // Handed to the frame from outside its component, which sees nothing of this file.
    Binding {
        target: content.item as PageFrame
        property: "makePagesAhead"
        value: root.makePagesAhead
    }

    NoticeBar {
        id: notice
        objectName: "notice"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        maxWidth: Math.min(560, root.width - 32)
    }
    EnterPresses {}
    HistoryKeys {
        objectName: "historyKeys"
        notice: notice
    }
}
