import QtQuick
import QtQuick.Layouts
import Pennaro

// A thin line between rows.
Rectangle {
    Layout.fillWidth: true
    implicitHeight: 1
    color: Theme.divider
}
