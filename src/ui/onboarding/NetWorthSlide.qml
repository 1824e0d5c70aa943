import QtQuick
import Pennaro

SlideLayout {
    heroIcon: "account_balance"
    heroColor: Theme.positive
    title: "Net Worth\nat a glance"
    body: "Log every asset and liability by category. Copy last month's entries in one tap and update what changed."
    demo: NwDemo {}
}
