import QtQuick
import QtQuick.Layouts
import Pennaro

// One type's total for the month: a square of the type's colour, the type and the total.
Item {
    id: root

    property string type
    property color color
    property string total
    property string exact

    implicitWidth: Math.max(148, column.implicitWidth + 28)
    Accessible.role: Accessible.StaticText
    Accessible.name: root.type + ", " + root.total
    Accessible.description: root.exact
    implicitHeight: column.implicitHeight + 24

    Rectangle {
        x: 0
        y: 1.5
        width: root.width
        height: root.height
        radius: 12
        color: Theme.shadow
    }
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Theme.card
    }
    ColumnLayout {
        id: column
        x: 14
        y: 12
        spacing: 6
        RowLayout {
            spacing: 6
            Rectangle {
                width: 10
                height: 10
                radius: 2
                color: root.color
            }
            HintText {
                text: root.type
                font.weight: Font.Bold
            }
        }
        TitleText {
            objectName: "tileTotal"
            text: root.total
            font.pixelSize: 16
        }
    }
    ExactAmountTip {
        text: root.exact
    }
}
