import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// An outlined text field with its label above, a hint inside and an error line below.
ColumnLayout {
    id: root

    property string label
    property string hint
    property string errorText
    property alias text: field.text
    property alias field: field
    property alias validator: field.validator
    property alias inputMethodHints: field.inputMethodHints
    property alias readOnly: field.readOnly
    property string prefix

    signal accepted
    // The user changed the text (not a binding or an assignment).
    signal textEdited

    spacing: 4

    HintText {
        visible: root.label.length > 0
        text: root.label
        color: root.errorText.length > 0 ? Theme.negative : Theme.textGrey
        font.weight: Font.Medium
    }
    TextField {
        id: field
        Layout.fillWidth: true
        placeholderText: root.hint
        placeholderTextColor: Theme.textLight
        color: Theme.textDark
        font.pixelSize: 15
        leftPadding: root.prefix.length > 0 ? prefixText.implicitWidth + 20 : 14
        rightPadding: 14
        topPadding: 12
        bottomPadding: 12
        selectByMouse: true
        activeFocusOnTab: true
        Accessible.name: root.label.length > 0 ? root.label : root.hint
        Accessible.description: root.errorText
        onAccepted: root.accepted()
        onTextEdited: root.textEdited()

        background: Rectangle {
            implicitHeight: 48
            radius: Theme.fieldRadius
            color: Theme.card
            border.width: field.activeFocus || root.errorText.length > 0 ? 2 : 1
            border.color: root.errorText.length > 0 ? Theme.negative : field.activeFocus ? Theme.accent : Theme.outline
        }
        Text {
            id: prefixText
            visible: root.prefix.length > 0
            text: root.prefix
            color: Theme.textGrey
            font: field.font
            x: 14
            anchors.verticalCenter: parent.verticalCenter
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
