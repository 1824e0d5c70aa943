pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Pennaro

// What scrolls above an item page's cards: copy button and month picker, the month's type
// totals, the filters, and the count and total (or the empty state).
//   screenModel (TransactionScreenModel): the page's model
ColumnLayout {
    id: root

    required property TransactionScreenModel screenModel

    spacing: 12

    Item {
        Layout.preferredHeight: 4
    }
    RowLayout {
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        spacing: 8
        CopyMonthButton {
            objectName: "copyMonthButton"
            pageKey: root.screenModel.pageKey
            accentColor: root.screenModel.accentColor
        }
        Item {
            Layout.fillWidth: true
        }
        MonthPickerBar {
            objectName: "monthPicker"
        }
    }
    Flow {
        objectName: "typeTiles"
        visible: root.screenModel.typeTiles.length > 0
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        spacing: 10
        Repeater {
            model: root.screenModel.typeTiles
            delegate: TypeTile {
                required property var modelData
                objectName: "typeTile_" + modelData.type
                type: modelData.type
                color: modelData.color
                total: modelData.total
                exact: modelData.totalExact
            }
        }
    }
    FilterBar {
        objectName: "filterBar"
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        typeOptions: root.screenModel.typeOptions
        typeColors: root.screenModel.typeOptionColors
        categories: root.screenModel.categories
        selectedTypes: root.screenModel.selectedTypes
        selectedCategories: root.screenModel.selectedCategories
        accentColor: root.screenModel.accentColor
        onToggleType: name => root.screenModel.toggleType(name)
        onToggleCategory: name => root.screenModel.toggleCategory(name)
        onClearAll: root.screenModel.clearFilters()
    }
    NwTagFilterBar {
        objectName: "tagFilterBar"
        visible: root.screenModel.kind === TransactionType.NetWorth
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        efOnly: root.screenModel.efOnly
        goalIds: root.screenModel.tagGoalIds
        goalNames: root.screenModel.tagGoalNames
        goalColors: root.screenModel.tagGoalColors
        selectedGoalIds: root.screenModel.selectedGoalIds
        canClear: root.screenModel.canClearTags
        onToggleEf: root.screenModel.toggleEf()
        onToggleGoal: goalId => root.screenModel.toggleGoal(goalId)
        onClearTags: root.screenModel.clearTags()
    }
    RowLayout {
        objectName: "countRow"
        visible: root.screenModel.count > 0
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        HintText {
            objectName: "countText"
            Layout.fillWidth: true
            text: root.screenModel.countText
            color: Theme.textLight
        }
        HintText {
            objectName: "totalText"
            text: root.screenModel.totalText
            color: Theme.textDark
            font.pixelSize: 13
            font.weight: Font.Bold
            activeFocusOnTab: true
            Accessible.role: Accessible.StaticText
            Accessible.name: "Total: " + root.screenModel.totalExact

            ExactAmountTip {
                text: root.screenModel.totalExact
            }
        }
    }
    EmptyState {
        objectName: "emptyState"
        visible: root.screenModel.count === 0
        Layout.fillWidth: true
        message: root.screenModel.emptyText
    }
    Item {
        Layout.preferredHeight: 0
    }
}
