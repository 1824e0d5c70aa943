# The dashboard: figures, histories, breakdowns, allocation, goal rows and emergency-fund
# coverage.
set(PNO_FILES
    asset_allocation_model.h asset_allocation_model.cpp
    dashboard_figures.h dashboard_figures.cpp
    dashboard_goal_rows.h dashboard_goal_rows.cpp
    dashboard_model.h dashboard_model.cpp
    AllocationRow.qml
    AssetAllocationCard.qml
    BreakdownCard.qml
    DashboardPair.qml
    DashboardScreen.qml
    EfCard.qml
    FigureCard.qml
    GoalRow.qml
    GoalsSummaryCard.qml
    HeaderIconButton.qml
    LiabCard.qml
    LinkedAssetsSheet.qml
    SummaryStat.qml
)
