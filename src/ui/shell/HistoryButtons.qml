import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// The frame's Undo and Redo buttons, named for the change they take back or do again.
RowLayout {
    id: root

    spacing: 0

    HistoryModel {
        id: history
    }
    HistoryButton {
        objectName: "undoButton"
        iconName: "undo"
        label: history.undoText
        enabled: history.canUndo
        onClicked: history.undo()
    }
    HistoryButton {
        objectName: "redoButton"
        iconName: "redo"
        label: history.redoText
        enabled: history.canRedo
        onClicked: history.redo()
    }
}
