import QtQuick
import QtQuick.Layouts
import Pennaro

// The white card of a demonstration panel, lifted by a soft shadow. Children stack in a column.
Item {
    id: root

    default property alias content: body.data
    property int padding: 16
    property alias spacing: body.spacing

    implicitWidth: body.implicitWidth + 2 * root.padding
    implicitHeight: body.implicitHeight + 2 * root.padding

    SoftShadow {
        anchors.fill: surface
        anchors.topMargin: 4
        anchors.bottomMargin: -4
        cornerRadius: surface.radius
        center: 5
        blur: 2
        color: Theme.shadowInk
    }
    PnoCard {
        id: surface
        anchors.fill: parent
    }
    ColumnLayout {
        id: body
        anchors.fill: parent
        anchors.margins: root.padding
        spacing: 10
    }
}
