import QtQuick
import QtQuick.Layouts
import Pennaro

// An example net-worth line: type badge, name and amount.
RowLayout {
    id: root

    property string type
    property color typeColor: Theme.positive
    property string name
    property string amount
    property color amountColor: Theme.textDark

    Layout.fillWidth: true
    Layout.topMargin: 4
    Layout.bottomMargin: 4
    spacing: 10

    // A common slot width keeps the names in one column whatever the badge says.
    Item {
        implicitWidth: 70
        implicitHeight: badge.implicitHeight

        PnoBadge {
            id: badge
            label: root.type
            color: root.typeColor
        }
    }
    BodyText {
        Layout.fillWidth: true
        text: root.name
        font.weight: Font.Medium
        elide: Text.ElideRight
    }
    TitleText {
        text: root.amount
        color: root.amountColor
    }
}
