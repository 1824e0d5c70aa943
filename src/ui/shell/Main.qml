import QtQuick
import QtQuick.Controls.Material
import Pennaro

// The root window: Material's light or dark look seeded by the user's accent colour, DM Sans
// throughout.
ApplicationWindow {
    id: root

    // The accent the controls are drawn with; Theme animates the change.
    readonly property color themeAccent: Theme.accent
    // The question asked before quitting, made the first time changes would be lost.
    property QuitGuard quitGuard: null

    title: "Pennaro"
    width: 1280
    height: 800
    minimumWidth: 340
    minimumHeight: 480
    visible: true
    color: Theme.pageBackground
    font.family: Theme.fontFamily
    font.pixelSize: 14

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: root.themeAccent
    Material.primary: root.themeAccent
    Material.background: Theme.pageBackground
    Material.foreground: Theme.textDark

    // Closing the window, Ctrl+Q and the desktop's quit all ask first while changes would
    // be lost.
    onClosing: close => {
        // Nothing would be lost: no question to make.
        if (App.unwrittenChanges === 0)
            return
        if (!root.quitGuard)
            root.quitGuard = quitGuardComponent.createObject(root) as QuitGuard
        if (!root.quitGuard.mayQuit())
            close.accepted = false
    }

    AppShell {
        anchors.fill: parent
        makePagesAhead: true
    }

    Component {
        id: quitGuardComponent

        QuitGuard {
            onQuitConfirmed: root.close() // qmllint disable unqualified
        }
    }

    Shortcut {
        // The linter of Qt 6.4 does not know the StandardKey enumeration.
        sequences: [StandardKey.Quit] // qmllint disable unqualified
        context: Qt.ApplicationShortcut
        onActivated: root.close()
    }
}
