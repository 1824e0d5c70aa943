pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Pennaro

// The navigation tiles, a flexible gap and the settings tile at the bottom.
ColumnLayout {
    id: root

    signal navigated(string key)

    spacing: 4

    NavModel {
        id: navModel
    }
    Repeater {
        model: navModel

        VNavTile {
            id: tile

            Layout.fillWidth: true
            objectName: "navTile_" + tile.key
            onClicked: root.navigated(tile.key)
        }
    }
    Item {
        Layout.fillHeight: true
        Layout.minimumHeight: 12
    }
    VNavTile {
        Layout.fillWidth: true
        objectName: "navTile_" + navModel.settingsKey
        key: navModel.settingsKey
        label: navModel.settingsLabel
        iconName: navModel.settingsIcon
        onClicked: root.navigated(navModel.settingsKey)
    }
}
