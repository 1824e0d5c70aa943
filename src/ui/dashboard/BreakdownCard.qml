import QtQuick
import QtQuick.Layouts
import Pennaro

// A donut and its category list for one kind of the month's items; hovering either one
// highlights the category in both.
//   title, groups ({label, value, color}, largest first), totalText, showAdd
//   centerLabel (the title's first word unless set), emptyText
//   signals: add(), categoryTapped(category)
ChartCard {
    id: root

    property var groups: []
    property string totalText
    property string totalExact
    property string centerLabel: root.title.split(" ")[0]
    property string emptyText: "No data recorded"
    property int highlightIndex: -1
    readonly property bool empty: root.groups.length === 0

    signal categoryTapped(string category)

    showAdd: true

    EmptyState {
        visible: root.empty
        Layout.fillWidth: true
        message: root.emptyText
    }
    DonutChart {
        objectName: "donut"
        visible: !root.empty
        Layout.alignment: Qt.AlignHCenter
        entries: root.groups
        title: root.title
        size: 160
        centerLabel: root.centerLabel
        centerValue: root.totalText
        centerExact: root.totalExact
        highlightIndex: root.highlightIndex
        currency: App.currency
        onHoverChanged: index => root.highlightIndex = index
    }
    BarChartWidget {
        objectName: "categoryList"
        visible: !root.empty
        Layout.fillWidth: true
        Layout.topMargin: 16
        entries: root.groups
        highlightIndex: root.highlightIndex
        currency: App.currency
        onHoverChanged: index => root.highlightIndex = index
        onCategoryTap: label => root.categoryTapped(label)
    }
    // The rest of an equal-height pair.
    Item {
        Layout.fillHeight: true
    }
}
