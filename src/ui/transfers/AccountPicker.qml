pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// A labelled drop-down of account names with the field look of PnoTextField and its error line.
// currentIndex -1 shows the hint.
ColumnLayout {
    id: root

    property string label
    property string hint: "Select"
    property string errorText
    property alias names: box.model
    property alias currentIndex: box.currentIndex

    signal activated(int index)

    spacing: 4

    HintText {
        text: root.label
        color: root.errorText.length > 0 ? Theme.negative : Theme.textGrey
        font.weight: Font.Medium
    }
    ComboBox {
        id: box
        objectName: "comboBox"
        Layout.fillWidth: true
        implicitHeight: 48
        displayText: box.currentIndex < 0 ? root.hint : box.currentText
        font.pixelSize: 15
        Accessible.name: root.label
        Accessible.description: root.errorText
        onActivated: index => root.activated(index)

        contentItem: Text {
            leftPadding: 14
            rightPadding: box.indicator.width + 8
            text: box.displayText
            font: box.font
            color: box.currentIndex < 0 ? Theme.textLight : Theme.textDark
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        background: Rectangle {
            implicitHeight: 48
            radius: Theme.fieldRadius
            color: Theme.card
            border.width: box.activeFocus || root.errorText.length > 0 ? 2 : 1
            border.color: root.errorText.length > 0 ? Theme.negative : box.activeFocus ? Theme.accent : Theme.outline
        }
        delegate: ItemDelegate {
            id: option
            required property string modelData
            required property int index
            width: box.width
            highlighted: box.highlightedIndex === option.index
            contentItem: Text {
                text: option.modelData
                font: box.font
                color: Theme.textDark
                elide: Text.ElideRight
                maximumLineCount: 1
                verticalAlignment: Text.AlignVCenter
            }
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
