import QtQuick
import Pennaro

SlideLayout {
    heroIcon: "swap_vertical_circle"
    heroColor: Theme.neutral
    title: "Monitor your\ncash flow"
    body: "Categorise income and expenses. Get instant summaries and see your savings rate at a glance."
    demo: CashFlowDemo {}
}
