import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// A labelled text box that wraps and grows to three lines, then scrolls; looks like PnoTextField.
ColumnLayout {
    id: root

    property string label
    property string hint
    property alias text: area.text

    spacing: 4

    HintText {
        text: root.label
        font.weight: Font.Medium
    }
    ScrollView {
        id: scroller
        Layout.fillWidth: true
        // Three lines of text inside the field's padding.
        Layout.preferredHeight: Math.min(area.implicitHeight, area.topPadding + area.bottomPadding
                                         + 3 * fontInfo.height + 4)

        FontMetrics {
            id: fontInfo
            font: area.font
        }
        TextArea {
            id: area
            placeholderText: root.hint
            placeholderTextColor: Theme.textLight
            color: Theme.textDark
            font.pixelSize: 15
            wrapMode: TextEdit.Wrap
            selectByMouse: true
            leftPadding: 14
            rightPadding: 14
            topPadding: 12
            bottomPadding: 12
            Accessible.name: root.label
            background: Rectangle {
                implicitHeight: 48
                radius: Theme.fieldRadius
                color: Theme.card
                border.width: area.activeFocus ? 2 : 1
                border.color: area.activeFocus ? Theme.accent : Theme.outline
            }
        }
    }
}
