import QtQuick
import QtQuick.Controls
import QtTest
import Pennaro
import PennaroTest

// The month picker's name opens the year-and-month grid, which reaches any of the 24 months
// in one step, by mouse and by keyboard, and no month outside them.
Item {
    id: root

    width: 800
    height: 600

    PnoTestCase {
        id: testCase

        name: "MonthPicker"
        when: windowShown

        Component {
            id: barComponent

            MonthPickerBar {}
        }

        function makeBar() {
            TestHarness.freshStart({ onboardingDone: true, folder: "new" })
            const bar = createTemporaryObject(barComponent, root, { x: 20, y: 20 })
            verify(bar)
            waitForRendering(bar)
            return bar
        }

        function openGrid(bar) {
            const label = findChild(bar, "monthLabelButton")
            mouseClick(label)
            const grid = findChild(bar, "monthGrid")
            tryVerify(() => grid.opened)
            return grid
        }

        function test_pickTheOldestMonthInOneStep() {
            const bar = makeBar()
            compare(App.monthIdx, 0)
            const grid = openGrid(bar)
            // Opens on the selected month's year; 23 months back is the year before or the
            // one before that.
            const minYear = grid.minYear
            while (grid.year > minYear)
                mouseClick(findChild(grid.contentItem, "previousYear"))
            verify(!findChild(grid.contentItem, "previousYear").enabled)
            mouseClick(findChild(grid.contentItem, "month_" + grid.minMonth))
            tryVerify(() => !grid.visible)
            compare(App.monthIdx, 23)
            compare(App.curMonth, ItemsFixture.monthKey(23))
        }

        function test_monthsOutsideTheListAreDisabled() {
            const bar = makeBar()
            const grid = openGrid(bar)
            compare(grid.year, grid.maxYear)
            if (grid.maxMonth < 12)
                verify(!findChild(grid.contentItem, "month_" + (grid.maxMonth + 1)).enabled)
            verify(!findChild(grid.contentItem, "nextYear").enabled)
            verify(findChild(grid.contentItem, "month_" + grid.maxMonth).enabled)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !grid.visible)
            compare(App.monthIdx, 0)
        }

        function test_keyboardOpensAndPicks() {
            const bar = makeBar()
            const label = findChild(bar, "monthLabelButton")
            label.forceActiveFocus(Qt.TabFocusReason)
            compare(label.Accessible.name, "Choose month, " + findChild(bar, "monthLabel").text)
            keyClick(Qt.Key_Space)
            const grid = findChild(bar, "monthGrid")
            tryVerify(() => grid.opened)
            // One month back from the newest, in the year before when the newest is January.
            const target = grid.maxMonth > 1 ? grid.maxMonth - 1 : 12
            if (grid.maxMonth === 1)
                mouseClick(findChild(grid.contentItem, "previousYear"))
            const button = findChild(grid.contentItem, "month_" + target)
            button.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            tryVerify(() => !grid.visible)
            compare(App.monthIdx, 1)
        }
    }
}
