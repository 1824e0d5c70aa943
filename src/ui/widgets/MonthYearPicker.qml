pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// A small modal month-and-year picker: a year stepper over twelve month buttons. Tapping a
// month picks it and closes; Cancel, Esc or a click outside change nothing.
//   selectedYear, selectedMonth (1..12)  the month shown as chosen (and the year it opens on)
//   minYear, minMonth, maxYear, maxMonth  the first and last month that can be picked
//   accent                                 colour of the chosen month
//   signal picked(year, month)
// openAt(year, month) opens it on that month.
Popup {
    id: root

    property int selectedYear: 2000
    property int selectedMonth: 1
    property int minYear: 2000
    property int minMonth: 1
    property int maxYear: 2100
    property int maxMonth: 12
    property color accent: Theme.accent
    // The year the stepper shows.
    property int year: root.selectedYear

    signal picked(int year, int month)

    function openAt(y: int, m: int) {
        root.selectedYear = y
        root.selectedMonth = m
        root.year = y
        root.open()
    }

    function allowed(y: int, m: int): bool {
        const key = y * 12 + m
        return key >= root.minYear * 12 + root.minMonth && key <= root.maxYear * 12 + root.maxMonth
    }

    parent: Overlay.overlay
    modal: true
    Overlay.modal: Scrim {}
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.min(320, (parent ? parent.width : 320) - 32)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    padding: 16

    background: Rectangle {
        radius: Theme.cardRadius
        color: Theme.card
    }

    // The ids inside make this item immediate, which is intended: it replaces the style's own.
    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        spacing: 12

        RowLayout {
            Layout.fillWidth: true

            RoundButton {
                objectName: "previousYear"
                flat: true
                enabled: root.year > root.minYear
                Accessible.name: "Previous year"
                onClicked: root.year -= 1
                contentItem: Icon {
                    name: "chevron_left"
                    color: parent.enabled ? Theme.textDark : Theme.textLight
                }
            }
            HeadingText {
                objectName: "pickerYear"
                Layout.fillWidth: true
                text: root.year
                horizontalAlignment: Text.AlignHCenter
            }
            RoundButton {
                objectName: "nextYear"
                flat: true
                enabled: root.year < root.maxYear
                Accessible.name: "Next year"
                onClicked: root.year += 1
                contentItem: Icon {
                    name: "chevron_right"
                    color: parent.enabled ? Theme.textDark : Theme.textLight
                }
            }
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 4
            rowSpacing: 8
            columnSpacing: 8

            Repeater {
                model: 12

                AbstractButton {
                    id: monthButton

                    required property int index
                    readonly property int month: monthButton.index + 1
                    readonly property bool chosen: root.year === root.selectedYear
                                                   && monthButton.month === root.selectedMonth

                    objectName: "month_" + monthButton.month
                    Layout.fillWidth: true
                    implicitHeight: 40
                    enabled: root.allowed(root.year, monthButton.month)
                    text: Qt.locale("en_US").monthName(monthButton.index, Locale.ShortFormat)
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: monthButton.text + " " + root.year
                    onClicked: {
                        root.picked(root.year, monthButton.month)
                        root.close()
                    }

                    contentItem: BodyText {
                        text: monthButton.text
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: monthButton.chosen ? "white" : monthButton.enabled ? Theme.textDark : Theme.textLight
                        font.weight: monthButton.chosen ? Font.Bold : Font.Medium
                    }
                    background: Rectangle {
                        radius: 10
                        color: monthButton.chosen ? root.accent
                                                  : monthButton.hovered ? Theme.pageBackground : "transparent"
                        border.width: 1
                        border.color: monthButton.chosen ? root.accent : Theme.border

                        FocusRing {
                            shown: monthButton.visualFocus
                            cornerRadius: 10
                        }
                    }
                }
            }
        }

        Button {
            objectName: "pickerCancel"
            Layout.alignment: Qt.AlignRight
            flat: true
            text: "Cancel"
            Accessible.name: text
            font.capitalization: Font.MixedCase
            onClicked: root.close()
        }
    }
}
