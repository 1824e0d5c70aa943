import QtQuick
import Pennaro

// The month's liabilities by category, without an add button.
BreakdownCard {
    title: "Liability Breakdown"
    centerLabel: "Liabilities"
    emptyText: "No liabilities recorded"
    showAdd: false
}
