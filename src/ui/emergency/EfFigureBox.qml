import QtQuick
import QtQuick.Layouts
import Pennaro

// A tinted box with a small grey label above a bold amount.
Rectangle {
    id: root

    property string label
    property string amount
    property string exact

    implicitWidth: Math.max(labelText.implicitWidth, amountText.implicitWidth) + 28
    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: Theme.pageBackground
    Accessible.role: Accessible.StaticText
    Accessible.name: root.label + ", " + root.amount
    Accessible.description: root.exact

    ColumnLayout {
        id: column
        x: 14
        y: 12
        width: root.width - 28
        spacing: 4

        HintText {
            id: labelText
            Layout.fillWidth: true
            text: root.label
            elide: Text.ElideRight
        }
        HeadingText {
            id: amountText
            objectName: "figureAmount"
            Layout.fillWidth: true
            text: root.amount
            elide: Text.ElideRight
        }
    }
    ExactAmountTip {
        objectName: "exactTip"
        text: root.exact
    }
}
