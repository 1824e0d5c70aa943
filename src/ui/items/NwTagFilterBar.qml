pragma ComponentBehavior: Bound
import QtQuick
import Pennaro

// The net-worth page's tags: "Emergency Fund" and one chip per goal linked in the month.
FilterBox {
    id: root

    property bool efOnly: false
    property var goalIds: []
    property var goalNames: []
    property var goalColors: []
    property var selectedGoalIds: []
    property bool canClear: false

    signal toggleEf
    signal toggleGoal(string goalId)
    signal clearTags

    caption: "TAGS"

    TagChip {
        objectName: "efTagChip"
        text: "Emergency Fund"
        tint: Theme.positive
        selected: root.efOnly
        onClicked: root.toggleEf()
    }
    ChipSeparator {
        visible: root.goalIds.length > 0
    }
    Repeater {
        model: root.goalIds
        delegate: TagChip {
            required property string modelData
            required property int index
            objectName: "goalTagChip_" + root.goalNames[index]
            text: root.goalNames[index] ?? ""
            tint: root.goalColors[index] ?? Theme.neutral
            selected: root.selectedGoalIds.indexOf(modelData) >= 0
            onClicked: root.toggleGoal(modelData)
        }
    }
    ClearAllButton {
        objectName: "clearTagsButton"
        visible: root.canClear
        onClicked: root.clearTags()
    }
}
