import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// An outlined drop-down list with its label above and an error line below.
//   label, model (texts), shownIndex (the entry shown; -1 shows the hint), hint, errorText
//   signal chosen(index)   the user picked an entry
ColumnLayout {
    id: root

    property string label
    property var model: []
    property int shownIndex: -1
    property string hint
    property string errorText
    property alias box: box
    property alias delegate: box.delegate

    signal chosen(int index)

    spacing: 4

    HintText {
        visible: root.label.length > 0
        text: root.label
        color: root.errorText.length > 0 ? Theme.negative : Theme.textGrey
        font.weight: Font.Medium
    }
    ComboBox {
        id: box
        Layout.fillWidth: true
        implicitHeight: 48
        model: root.model
        currentIndex: root.shownIndex
        displayText: root.shownIndex >= 0 ? currentText : root.hint
        font.pixelSize: 15
        Material.foreground: root.shownIndex >= 0 ? Theme.textDark : Theme.textLight
        Accessible.name: root.label
        Accessible.description: root.errorText
        onActivated: index => {
            root.chosen(index)
            // The pick is the owner's to apply: show what it says now.
            box.currentIndex = Qt.binding(() => root.shownIndex)
        }
        contentItem: ComboText {
            box: box
            name: root.label
        }
        // The list is always scrollable, by wheel as by dragging, and as tall as the window
        // allows: every entry can be reached (the style's own list scrolls only once it is
        // taller than the whole window, and not by wheel inside a sheet or dialog).
        // The ids inside make this popup immediate, which is intended: it replaces the style's own.
        popup: Popup { // qmllint disable deferred-property-id
            y: box.height
            width: box.width
            height: Math.min(list.contentHeight + topPadding + bottomPadding, box.Window.height - topMargin - bottomMargin)
            topMargin: 12
            bottomMargin: 12
            padding: 0
            topPadding: 8
            bottomPadding: 8
            contentItem: ListView { // qmllint disable deferred-property-id
                id: list
                objectName: "comboList"
                clip: true
                implicitHeight: list.contentHeight
                model: box.delegateModel
                currentIndex: box.highlightedIndex
                highlightMoveDuration: 0
                boundsBehavior: Flickable.StopAtBounds
                WheelThrough {
                    target: list
                }
                ScrollBar.vertical: ScrollBar {
                    policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                }
            }
            background: Rectangle {
                radius: 10
                color: Theme.card
                border.width: 1
                border.color: Theme.outline
            }
        }
        background: Rectangle {
            implicitHeight: 48
            radius: 10
            color: Theme.card
            border.width: box.activeFocus || root.errorText.length > 0 ? 2 : 1
            border.color: root.errorText.length > 0 ? Theme.negative : box.activeFocus ? Theme.accent : Theme.outline
        }
    }
    HintText {
        objectName: "errorLine"
        Layout.fillWidth: true
        visible: root.errorText.length > 0
        text: root.errorText
        color: Theme.negative
        wrapMode: Text.Wrap
    }
}
