pragma ComponentBehavior: Bound
import QtQuick
import Pennaro

// The type and category chips of an item page, with "Clear all" while anything is selected.
//   typeOptions, typeColors (one colour per type option), categories (shown in accentColor),
//   selectedTypes, selectedCategories, accentColor
//   signals toggleType(name), toggleCategory(name), clearAll()
FilterBox {
    id: root

    property var typeOptions: []
    property var typeColors: []
    property var categories: []
    property var selectedTypes: []
    property var selectedCategories: []
    property color accentColor: Theme.accent

    signal toggleType(string name)
    signal toggleCategory(string name)
    signal clearAll

    caption: "FILTER"

    Repeater {
        model: root.typeOptions
        delegate: Chip {
            required property string modelData
            required property int index
            objectName: "typeChip_" + modelData
            text: modelData
            tint: root.typeColors[index] ?? root.accentColor
            selected: root.selectedTypes.indexOf(modelData) >= 0
            onClicked: root.toggleType(modelData)
        }
    }
    ChipSeparator {
        objectName: "filterSeparator"
        visible: root.typeOptions.length > 0 && root.categories.length > 0
    }
    Repeater {
        model: root.categories
        delegate: Chip {
            required property string modelData
            objectName: "categoryChip_" + modelData
            text: modelData
            tint: root.accentColor
            selected: root.selectedCategories.indexOf(modelData) >= 0
            onClicked: root.toggleCategory(modelData)
        }
    }
    ClearAllButton {
        objectName: "clearFiltersButton"
        visible: root.selectedTypes.length > 0 || root.selectedCategories.length > 0
        onClicked: root.clearAll()
    }
}
