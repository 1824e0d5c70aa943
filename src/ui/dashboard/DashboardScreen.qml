// Not "pragma ComponentBehavior: Bound": Qt 6.4's asynchronous Loader refuses to make a bound
// component ("Cannot instantiate bound component outside its creation context"), so the parts
// made later reach the page's ids unbound, which the linter calls unqualified.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Pennaro

// The selected month's net worth, savings and breakdowns, the 24-month histories, the
// allocation against the plan, the goals and the emergency fund. Every figure comes from
// DashboardModel; this file only lays them out and passes taps on. The two figure cards are
// made with the page; their charts and the cards below follow a few frames later, so the
// figures show without waiting for them.
Flickable {
    id: root

    readonly property DashboardModel model: dashboard
    // Every part is made: what screenshots and tests wait for.
    readonly property bool complete: netWorthChartPart.ready && cashFlowChartPart.ready
                                     && allocationPart.ready && breakdownPart.ready
                                     && goalsPart.ready && efPart.ready

    // The shortcuts open the item form of a kind (a TransactionType) and the goal editor; the
    // signals let a test see them.
    signal itemFormRequested(int kind)
    signal goalEditorRequested

    function openAdd(kind: int) {
        root.itemFormRequested(kind)
        ItemForm.openAdd(kind)
    }
    function openGoalEditor() {
        root.goalEditorRequested()
        const modal = goalModalComponent.createObject(root, { goalKey: "" }) as GoalModal
        modal.closed.connect(modal.destroy)
        modal.open()
    }

    Component {
        id: goalModalComponent
        GoalModal {}
    }

    function showLinkedAssetsSheet(accent: color, items: var, title: string, emptyText: string) {
        const sheet = linkedSheet.createObject(root, {
            accent: accent,
            items: items,
            title: title,
            emptyText: emptyText.length > 0 ? emptyText : "No assets linked yet"
        }) as LinkedAssetsSheet
        sheet.closed.connect(sheet.destroy)
        sheet.open()
        return sheet
    }

    // The fund's assets, and the way to its page (target months, the monthly log).
    function openEfSheet() {
        const sheet = root.showLinkedAssetsSheet(Theme.tone(dashboard.efColor), dashboard.efLinkedItems(),
                                                 "Emergency Fund Assets", "")
        sheet.actionText = "Open Emergency Fund"
        sheet.actionTriggered.connect(() => App.openPage(Page.Emergency))
        return sheet
    }
    function openGoalSheet(goalId: double, name: string, goalColor: color) {
        return root.showLinkedAssetsSheet(goalColor, dashboard.goalLinkedItems(goalId), name,
                                          "No assets linked to this goal yet")
    }

    contentWidth: width
    contentHeight: column.implicitHeight + 2 * Theme.pagePadding
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    ScrollBar.vertical: ScrollBar {}

    readonly property FocusScroller focusScroller: FocusScroller {
        flickable: root
    }

    DashboardModel {
        id: dashboard
        // A page made ahead and kept hidden catches up as it is shown.
        paused: !root.visible
        objectName: "dashboardModel"
        // Every rebuild brings the history charts back to the newest month.
        onRebuilt: {
            for (const part of [netWorthChartPart, cashFlowChartPart]) {
                const chart = part.item as LineChartWidget
                if (chart)
                    chart.jumpToNewest()
            }
        }
    }

    // With QT_LOGGING_RULES="pennaro.frame.info=true", marks the moment the figures exist: the
    // next frame drawn shows them (bench/startup_time.py waits for it).
    LoggingCategory {
        id: frameLog
        name: "pennaro.frame"
        defaultLogLevel: LoggingCategory.Warning
    }
    Component.onCompleted: console.info(frameLog, "dashboard figures made")

    Component {
        id: linkedSheet
        LinkedAssetsSheet {
            objectName: "linkedAssetsSheet"
        }
    }

    // A tap outside a field ends its editing.
    TapHandler {
        onTapped: root.forceActiveFocus()
    }

    ColumnLayout {
        id: column
        y: Theme.pagePadding
        width: Math.min(960, root.width - 2 * Theme.pagePadding)
        x: (root.width - width) / 2
        spacing: 0

        MonthPickerBar {
            objectName: "monthPicker"
            Layout.alignment: Qt.AlignRight
            Layout.bottomMargin: 12
        }

        FigureCard {
            objectName: "netWorthCard"
            Layout.fillWidth: true
            Layout.bottomMargin: 16
            title: "Net Worth"
            figureText: dashboard.netWorthText
            figureColor: Theme.tone(dashboard.netWorthColor)
            figureExact: dashboard.netWorthExact
            subValue: dashboard.netWorthChangeText
            subExact: dashboard.netWorthChangeExact
            subLabel: dashboard.netWorthChangeLabel
            subColor: dashboard.netWorthChangeDirection > 0 ? Theme.positive
                      : dashboard.netWorthChangeDirection < 0 ? Theme.negative : Theme.textGrey

            actions: HeaderIconButton {
                objectName: "addNetWorth"
                iconName: "add"
                tip: "Add net worth entry"
                onClicked: root.openAdd(0)
            }
            figures: [
                SummaryStat {
                    objectName: "assetsStat"
                    Layout.fillWidth: true
                    label: "Assets"
                    value: dashboard.assetsText
                    exact: dashboard.assetsExact
                },
                SummaryStat {
                    objectName: "liabilitiesStat"
                    Layout.fillWidth: true
                    label: "Liabilities"
                    value: dashboard.liabilitiesText
                    exact: dashboard.liabilitiesExact
                }
            ]
            chart: LaterPart {
                id: netWorthChartPart

                sourceComponent: Component {
                    LineChartWidget {
                        objectName: "netWorthChart"
                        series: dashboard.netWorthSeries
                        months: dashboard.historyMonths
                        aspectRatio: 2.25
                        currency: App.currency
                    }
                }
            }
        }

        LaterPart {
            id: allocationPart

            sourceComponent: Component {
                DashboardPair {
                    AssetAllocationCard {
                        objectName: "allocationCard"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.fillHeight: true
                        model: dashboard.allocation
                    }
                    LiabCard {
                        objectName: "liabilityCard"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.fillHeight: true
                        groups: dashboard.liabilityGroups
                        totalText: dashboard.liabilitiesText
                        totalExact: dashboard.liabilitiesExact
                        onCategoryTapped: category => dashboard.openLiabilityCategory(category)
                    }
                }
            }
        }

        FigureCard {
            id: savingsCard
            objectName: "savingsCard"
            // Shown once the pair above has its height, so it never flashes in a place it
            // then leaves.
            visible: allocationPart.ready
            Layout.fillWidth: true
            Layout.bottomMargin: 16
            title: "Savings"
            figureText: dashboard.savingsText
            figureColor: Theme.tone(dashboard.savingsColor)
            figureExact: dashboard.savingsExact
            subValue: dashboard.savingsRateText
            subLabel: "savings rate"
            subColor: Theme.textDark

            actions: [
                HeaderIconButton {
                    objectName: "addIncome"
                    iconName: "add"
                    tip: "Add income"
                    onClicked: root.openAdd(1)
                },
                HeaderIconButton {
                    objectName: "addExpense"
                    iconName: "remove"
                    tip: "Add expense"
                    onClicked: root.openAdd(2)
                }
            ]
            figures: [
                SummaryStat {
                    objectName: "incomeStat"
                    Layout.fillWidth: true
                    label: "Income"
                    value: dashboard.incomeText
                    exact: dashboard.incomeExact
                    tappable: true
                    onTapped: dashboard.showIncomePage()
                },
                SummaryStat {
                    objectName: "expensesStat"
                    Layout.fillWidth: true
                    label: "Expenses"
                    value: dashboard.expensesText
                    exact: dashboard.expensesExact
                    tappable: true
                    onTapped: dashboard.showExpensePage()
                },
                SummaryStat {
                    objectName: "expenseShareStat"
                    Layout.fillWidth: true
                    label: "Expenses as share of income"
                    value: dashboard.expenseShareText
                }
            ]
            chart: [
                LineLegend {
                    Layout.fillWidth: true
                    series: dashboard.cashFlowSeries
                },
                LaterPart {
                    id: cashFlowChartPart

                    sourceComponent: Component {
                        LineChartWidget {
                            objectName: "cashFlowChart"
                            series: dashboard.cashFlowSeries
                            months: dashboard.historyMonths
                            aspectRatio: savingsCard.wide ? 8 / 3 : 2.4
                            currency: App.currency
                        }
                    }
                }
            ]
        }

        LaterPart {
            id: breakdownPart

            sourceComponent: Component {
                DashboardPair {
                    BreakdownCard {
                        objectName: "incomeBreakdown"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.fillHeight: true
                        title: "Income Breakdown"
                        addName: "Add income"
                        groups: dashboard.incomeGroups
                        totalText: dashboard.incomeText
                        totalExact: dashboard.incomeExact
                        onAdd: root.openAdd(1)
                        onCategoryTapped: category => dashboard.openIncomeCategory(category)
                    }
                    BreakdownCard {
                        objectName: "expenseBreakdown"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.fillHeight: true
                        title: "Expense Breakdown"
                        addName: "Add expense"
                        groups: dashboard.expenseGroups
                        totalText: dashboard.expensesText
                        totalExact: dashboard.expensesExact
                        onAdd: root.openAdd(2)
                        onCategoryTapped: category => dashboard.openExpenseCategory(category)
                    }
                }
            }
        }

        LaterPart {
            id: goalsPart

            sourceComponent: Component {
                GoalsSummaryCard {
                    objectName: "goalsCard"
                    model: dashboard
                    onAdd: root.openGoalEditor()
                    onGoalTapped: (goalId, name, goalColor) => root.openGoalSheet(goalId, name, goalColor)
                }
            }
        }

        LaterPart {
            id: efPart

            sourceComponent: Component {
                EfCard {
                    objectName: "efCard"
                    model: dashboard
                    onClicked: root.openEfSheet()
                }
            }
        }

        // Room for the frame's floating add button.
        Item {
            Layout.preferredHeight: 80
        }
    }
}
