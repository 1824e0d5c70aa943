pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// The emergency fund: how many months of expenses the latest balance covers against the
// chosen target, the balance history and the monthly log with its entry form.
Item {
    id: root

    EmergencyFundModel {
        id: fund
        // A page made ahead and kept hidden catches up as it is shown.
        paused: !root.visible
    }
    EmergencyFundFormModel {
        id: entryForm
    }

    Flickable {
        id: flick
        objectName: "emergencyFlick"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + Theme.pagePadding + 80
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {}

        readonly property FocusScroller focusScroller: FocusScroller {
            flickable: flick
        }

        ColumnLayout {
            id: column
            y: Theme.pagePadding
            width: Math.min(720, flick.width - 2 * Theme.pagePadding)
            x: (flick.width - width) / 2
            spacing: 0

            ChartCard {
                objectName: "efStatusCard"
                Layout.fillWidth: true
                title: "Emergency Fund Status"

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 16

                    Item {
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: 110
                        implicitHeight: 110
                        Accessible.role: Accessible.StaticText
                        Accessible.name: fund.monthsCoveredText + " months covered"

                        RingPainter {
                            objectName: "efRing"
                            trackColor: Theme.divider
                            anchors.fill: parent
                            progress: fund.ringFill
                            color: Theme.tone(fund.statusColor)
                        }
                        Column {
                            anchors.centerIn: parent

                            HeadingText {
                                objectName: "efMonthsCovered"
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: fund.monthsCoveredText
                                color: Theme.tone(fund.statusColor)
                                font.pixelSize: 22
                            }
                            CaptionText {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: "months"
                                color: Theme.textGrey
                            }
                        }
                    }
                    GridLayout {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        columns: width >= 340 ? 2 : 1
                        columnSpacing: 10
                        rowSpacing: 10

                        EfFigureBox {
                            objectName: "efBalanceBox"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            label: "Current Balance"
                            amount: fund.balanceText
                            exact: fund.balanceExact
                        }
                        EfFigureBox {
                            objectName: "efTargetBox"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            label: fund.targetLabel
                            amount: fund.targetAmountText
                            exact: fund.targetAmountExact
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 18

                    BodyText {
                        Layout.fillWidth: true
                        text: "Target months"
                        font.weight: Font.Medium
                    }
                    TitleText {
                        objectName: "efTargetMonths"
                        text: fund.targetMonthsText
                        color: Theme.accent
                    }
                }
                Slider {
                    id: slider
                    objectName: "efSlider"
                    Layout.fillWidth: true
                    from: 3
                    to: 12
                    stepSize: 1
                    snapMode: Slider.SnapAlways
                    value: fund.sliderMonths
                    Material.accent: Theme.accent
                    Accessible.name: "Target months"
                    // Every whole month reached while dragging is stored at once; the save
                    // queue keeps only the newest pending write.
                    onMoved: fund.setTargetMonths(Math.round(slider.value))

                    background: Rectangle {
                        x: slider.leftPadding
                        y: slider.topPadding + slider.availableHeight / 2 - height / 2
                        width: slider.availableWidth
                        height: 4
                        radius: 2
                        color: Theme.outline

                        Rectangle {
                            width: slider.visualPosition * parent.width
                            height: parent.height
                            radius: 2
                            color: Theme.accent
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true

                    CaptionText {
                        Layout.fillWidth: true
                        text: "3m (min)"
                    }
                    CaptionText {
                        text: "12m (max)"
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 14

                    BodyText {
                        Layout.fillWidth: true
                        text: "Progress to target"
                        font.weight: Font.Medium
                    }
                    TitleText {
                        objectName: "efProgress"
                        text: fund.progressText
                        color: Theme.tone(fund.statusColor)
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    implicitHeight: 8
                    radius: 4
                    color: Theme.divider

                    Rectangle {
                        objectName: "efProgressBar"
                        width: parent.width * fund.progress
                        height: parent.height
                        radius: 4
                        color: Theme.tone(fund.statusColor)
                    }
                }
                HintText {
                    objectName: "efClosingLine"
                    Layout.fillWidth: true
                    Layout.topMargin: 14
                    textFormat: Text.StyledText
                    wrapMode: Text.Wrap
                    text: fund.averageText + (fund.shortfallText.length > 0
                          ? " · Need <font color=\"" + Theme.tone(fund.statusColor) + "\"><b>" + fund.shortfallText + "</b></font> more"
                          : "")
                    font.pixelSize: 13
                }
            }

            ChartCard {
                objectName: "efHistoryCard"
                Layout.fillWidth: true
                visible: fund.showChart
                title: "Balance History"

                LineChartWidget {
                    objectName: "efChart"
                    Layout.fillWidth: true
                    series: fund.chartSeries
                    months: fund.chartMonths
                    aspectRatio: 2.25
                    currency: App.currency
                }
            }

            ChartCard {
                id: logCard
                objectName: "efLogCard"
                Layout.fillWidth: true
                title: "Monthly Log"

                Button {
                    id: addEntryButton
                    objectName: "efAddEntry"
                    Layout.alignment: Qt.AlignRight
                    Layout.topMargin: -44
                    flat: true
                    text: "+ Add Entry"
                    Accessible.name: "Add entry"
                    font.pixelSize: 13
                    font.weight: Font.Bold
                    font.capitalization: Font.MixedCase
                    Material.foreground: Theme.accent
                    onClicked: {
                        if (entryForm.open || !App.refuseEdit())
                            entryForm.toggle()
                        if (entryForm.open && addEntryButton.visualFocus)
                            entryFormView.focusFirstField()
                    }
                }
                EfEntryForm {
                    id: entryFormView
                    objectName: "efEntryForm"
                    onLeftByKey: addEntryButton.forceActiveFocus(Qt.TabFocusReason)
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    Layout.bottomMargin: 8
                    visible: entryForm.open
                    form: entryForm
                }
                Repeater {
                    objectName: "efLogRows"
                    model: fund.log

                    EfLogRow {
                        Layout.fillWidth: true
                        // The form opens at the top of the log card, which the form's opening
                        // does not move: bring the card's top into sight.
                        onEditRequested: key => {
                            if (!entryForm.startEdit(key))
                                return
                            const y = logCard.mapToItem(flick.contentItem, 0, 0).y
                            flick.contentY = Math.max(0, Math.min(y, flick.contentHeight - flick.height))
                        }
                    }
                }
            }
        }
    }
}
