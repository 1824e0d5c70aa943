pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// The month's assets by category with their actual and planned shares; the pencil turns the
// planned column into fields, with a running total, Cancel and Save. The texts, the checks
// and the saving are the AssetAllocationModel's.
//   model: DashboardModel.allocation
ChartCard {
    id: root

    required property AssetAllocationModel model
    property int highlightIndex: -1
    readonly property bool empty: root.model.count === 0
    readonly property int shareWidth: 44
    readonly property int plannedWidth: root.model.editing ? 66 : root.shareWidth

    title: "Asset Allocation"

    function releaseFocus() {
        root.forceActiveFocus()
    }

    EmptyState {
        visible: root.empty
        Layout.fillWidth: true
        message: "No assets recorded"
    }
    DonutChart {
        objectName: "allocationDonut"
        visible: !root.empty
        Layout.alignment: Qt.AlignHCenter
        entries: root.model.entries
        title: root.title
        size: 160
        centerLabel: "Assets"
        centerValue: root.model.totalText
        centerExact: root.model.totalExact
        highlightIndex: root.highlightIndex
        currency: App.currency
        onHoverChanged: index => root.highlightIndex = index
    }

    // Captions over the share columns, and the pencil while not editing.
    RowLayout {
        visible: !root.empty
        Layout.fillWidth: true
        Layout.topMargin: 16
        Layout.bottomMargin: 6
        spacing: 6

        Item {
            Layout.fillWidth: true
        }
        CaptionText {
            Layout.preferredWidth: root.shareWidth
            horizontalAlignment: Text.AlignHCenter
            text: "Actual"
        }
        CaptionText {
            Layout.preferredWidth: root.plannedWidth
            horizontalAlignment: Text.AlignHCenter
            text: "Planned"
        }
        CaptionText {
            Layout.preferredWidth: 64
            horizontalAlignment: Text.AlignRight
            text: "Difference"
        }
        Item {
            Layout.leftMargin: -2
            Layout.preferredWidth: 18
            Layout.preferredHeight: 18
            AbstractButton {
                id: pencil
                objectName: "allocationEdit"
                visible: !root.model.editing
                anchors.fill: parent
                focusPolicy: Qt.StrongFocus
                Accessible.name: "Edit planned shares"
                ToolTip.visible: pencil.hovered
                ToolTip.text: "Edit planned shares"
                ToolTip.delay: Theme.tooltipDelay
                onClicked: {
                    if (!App.refuseEdit())
                        root.model.startEditing()
                }
                contentItem: Icon {
                    name: "edit"
                    size: 14
                    color: Theme.textLight
                }
                background: Item {}
            }
        }
    }

    Repeater {
        model: root.model
        delegate: AllocationRow {
            Layout.fillWidth: true
            editing: root.model.editing
            highlightIndex: root.highlightIndex
            shareWidth: root.shareWidth
            plannedWidth: root.plannedWidth
            onPointerEntered: index => root.highlightIndex = index
            onPointerLeft: index => {
                if (root.highlightIndex === index)
                    root.highlightIndex = -1
            }
            onTapped: category => root.model.openCategory(category)
            onEdited: (category, text) => root.model.setFieldText(category, text)
            onDone: root.releaseFocus()
        }
    }

    // The editing controls.
    RowLayout {
        visible: !root.empty && root.model.editing
        Layout.fillWidth: true
        Layout.topMargin: 10
        spacing: 4

        HintText {
            objectName: "allocationTotal"
            Layout.fillWidth: true
            text: root.model.runningTotalText
            color: root.model.runningTotalOk ? Theme.positive : Theme.negative
            font.pixelSize: 13
            font.weight: Font.Bold
        }
        Button {
            objectName: "allocationCancel"
            flat: true
            text: "Cancel"
            Accessible.name: "Cancel editing the planned shares"
            Material.foreground: Theme.textGrey
            onClicked: {
                root.model.cancel()
                root.releaseFocus()
            }
        }
        Button {
            objectName: "allocationSave"
            text: "Save"
            Accessible.name: "Save the planned shares"
            highlighted: true
            Material.accent: Theme.accent
            Material.background: Theme.accent
            Material.foreground: "white"
            // The style draws a highlighted button's text in a colour of its own; on the
            // accent it is always white.
            contentItem: Text {
                text: "Save"
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: "white"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                implicitWidth: 64
                implicitHeight: 36
                radius: 10
                color: Theme.accent
            }
            onClicked: {
                if (root.model.save())
                    root.releaseFocus()
            }
        }
    }
    HintText {
        objectName: "allocationError"
        visible: !root.empty && root.model.errorMessage.length > 0
        Layout.fillWidth: true
        Layout.topMargin: 8
        text: root.model.errorMessage
        wrapMode: Text.Wrap
        color: Theme.negative
        font.weight: Font.DemiBold
    }
    Item {
        Layout.fillHeight: true
    }
}
