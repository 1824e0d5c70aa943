import QtQuick
import Pennaro

// Undo and redo by keyboard (Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y), and the history's notices on
// the window's notice bar: what a delete, a copied month, an undo or a redo did, with the
// button that takes it back. A text field keeps these keys for its own text.
Item {
    id: root

    required property NoticeBar notice
    readonly property alias history: history

    // How long a change's notice stays: long enough to read it and reach its button.
    readonly property int noticeDuration: 6000

    HistoryModel {
        id: history

        onNoticeShown: root.notice.show(history.noticeText, "#323232", history.noticeActionText,
                                        root.noticeDuration)
        onNoticeChanged: {
            if (history.noticeText.length === 0 && root.notice.actionText.length > 0)
                root.notice.hide()
        }
    }
    Connections {
        target: root.notice

        function onActionTriggered() {
            history.noticeAction()
        }
    }
    Shortcut {
        objectName: "undoShortcut"
        // "Ctrl" is Command on macOS, as StandardKey.Undo would give.
        sequences: ["Ctrl+Z"]
        enabled: history.canUndo
        onActivated: history.undo()
    }
    Shortcut {
        objectName: "redoShortcut"
        // Not StandardKey.Redo: where it is Ctrl+Shift+Z too, the sequence given twice would
        // make the shortcut ambiguous and neither would act.
        sequences: ["Ctrl+Shift+Z", "Ctrl+Y"]
        enabled: history.canRedo
        onActivated: history.redo()
    }
}
