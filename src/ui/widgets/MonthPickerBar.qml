import QtQuick
import Pennaro

// Steps the selected month of the whole program back and forth through its 24 months:
// older at the left, the month's name in the middle, newer at the right. No properties: it
// reads and sets the state's month, so every picker shows the same month.
Rectangle {
    id: root

    implicitWidth: row.implicitWidth + 8
    implicitHeight: 36
    radius: 10
    color: Theme.pageBackground

    MonthPickerModel {
        id: picker
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 0

        MonthNavBtn {
            objectName: "olderMonthButton"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Previous month")
            iconName: "chevron_left"
            enabled: picker.canGoOlder
            onClicked: picker.older()
        }
        TitleText {
            objectName: "monthLabel"
            anchors.verticalCenter: parent.verticalCenter
            width: 120
            text: picker.label
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
        MonthNavBtn {
            objectName: "newerMonthButton"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Next month")
            iconName: "chevron_right"
            enabled: picker.canGoNewer
            onClicked: picker.newer()
        }
    }
}
