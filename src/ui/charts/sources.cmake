# Charts: the painted items, their arithmetic in plain C++, and the QML components around them.
set(PNO_FILES
    category_list_model.h category_list_model.cpp
    chart_input.h chart_input.cpp
    chart_summary.h chart_summary.cpp
    donut_math.h donut_math.cpp
    donut_painter.h donut_painter.cpp
    line_chart_math.h line_chart_math.cpp
    line_chart_model.h line_chart_model.cpp
    line_plot.h line_plot.cpp
    ring_painter.h ring_painter.cpp
    BarChartWidget.qml
    ChartCard.qml
    ChartRangePills.qml
    ChartTooltip.qml
    DonutChart.qml
    HScrollChart.qml
    LineChartWidget.qml
    LineLegend.qml
)
