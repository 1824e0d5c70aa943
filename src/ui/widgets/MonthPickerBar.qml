import QtQuick
import QtQuick.Controls.Material
import Pennaro

// Steps the selected month of the whole program back and forth through its 24 months:
// older at the left, the month's name in the middle, newer at the right. The name opens a
// year-and-month grid that reaches any of the 24 in one step. No properties: it reads and sets
// the state's month, so every picker shows the same month.
Rectangle {
    id: root

    implicitWidth: row.implicitWidth + 8
    implicitHeight: 36
    radius: 10
    color: Theme.pageBackground

    MonthPickerModel {
        id: picker
    }

    MonthYearPicker {
        id: grid
        objectName: "monthGrid"
        minYear: picker.minYear
        minMonth: picker.minMonth
        maxYear: picker.maxYear
        maxMonth: picker.maxMonth
        onPicked: (year, month) => picker.pick(year, month)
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
            keys: "Alt+Left"
            enabled: picker.canGoOlder
            onClicked: picker.older()
        }
        AbstractButton {
            id: labelButton
            objectName: "monthLabelButton"
            anchors.verticalCenter: parent.verticalCenter
            width: 120
            height: 32
            focusPolicy: Qt.StrongFocus
            text: picker.label
            Accessible.name: "Choose month, " + picker.label
            onClicked: grid.openAt(picker.year, picker.month)

            contentItem: TitleText {
                objectName: "monthLabel"
                text: labelButton.text
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            background: Rectangle {
                radius: 8
                color: labelButton.hovered || labelButton.down
                       ? Theme.alpha(Theme.blueGrey, labelButton.down ? 40 : 20) : "transparent"

                FocusRing {
                    shown: labelButton.visualFocus
                    cornerRadius: parent.radius
                }
            }
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
        }
        MonthNavBtn {
            objectName: "newerMonthButton"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Next month")
            iconName: "chevron_right"
            keys: "Alt+Right"
            enabled: picker.canGoNewer
            onClicked: picker.newer()
        }
    }
}
