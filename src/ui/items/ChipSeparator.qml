import QtQuick
import Pennaro

// The thin vertical line between chip groups, as tall as a chip so lines stay centred.
Item {
    implicitWidth: 1
    implicitHeight: 32

    Rectangle {
        anchors.centerIn: parent
        width: 1
        height: 20
        color: Theme.outline
    }
}
