pragma ComponentBehavior: Bound
import QtQuick
import QtQml
import Pennaro

// The frame's shortcuts: Ctrl+1 … the pages in navigation order, Ctrl+, settings, the month
// back and forth, and F1 (or Ctrl+?) the list of every shortcut.
Item {
    id: root

    readonly property alias sheet: sheet

    NavModel {
        id: nav
    }
    MonthPickerModel {
        id: month
    }
    Instantiator {
        model: nav.rowCount()

        delegate: Shortcut {
            required property int index

            sequence: KeyMap.pageSequence(index + 1)
            onActivated: App.setPage(KeyMap.pageForNumber(index + 1))
        }
    }
    Shortcut {
        objectName: "settingsShortcut"
        sequence: "Ctrl+,"
        onActivated: App.setPage(nav.settingsKey)
    }
    Shortcut {
        objectName: "olderMonthShortcut"
        sequences: ["Alt+Left", "Ctrl+PgUp"]
        enabled: month.canGoOlder
        onActivated: month.older()
    }
    Shortcut {
        objectName: "newerMonthShortcut"
        sequences: ["Alt+Right", "Ctrl+PgDown"]
        enabled: month.canGoNewer
        onActivated: month.newer()
    }
    Shortcut {
        objectName: "shortcutsSheetShortcut"
        sequences: ["F1", "Ctrl+?"]
        onActivated: sheet.open()
    }
    ShortcutsSheet {
        id: sheet
        objectName: "shortcutsSheet"
    }
}
