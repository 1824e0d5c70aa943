import QtQuick
import QtQuick.Controls
import QtTest
import Pennaro
import PennaroTest

PnoTestCase {
    id: testCase

    name: "EmergencyFund"
    width: 1000
    height: 900
    when: windowShown
    visible: true

    Component {
        id: screenComponent

        EmergencyFundScreen {}
    }
    // The frame's Enter-as-Space on buttons, which the shell brings.
    Component {
        id: enterPressesComponent

        EnterPresses {}
    }

    function makeScreen(width) {
        TestHarness.freshStart({ onboardingDone: true, folder: "new" })
        const screen = createTemporaryObject(screenComponent, testCase, {
            width: width === undefined ? testCase.width : width,
            height: testCase.height
        })
        verify(screen)
        waitForRendering(screen)
        return screen
    }

    function fileText(base) {
        TestHarness.waitForSaves()
        return TestHarness.readText(TestHarness.folder + "/" + base + TestHarness.suffix() + ".csv")
    }

    // The page scrolls: bring the item into the window before pressing it.
    function showInView(item) {
        let flick = item.parent
        while (flick && flick.contentY === undefined)
            flick = flick.parent
        if (!flick)
            return
        const y = item.mapToItem(flick.contentItem, 0, 0).y
        if (y < flick.contentY || y + item.height > flick.contentY + flick.height)
            flick.contentY = Math.max(0, Math.min(y - 16, flick.contentHeight - flick.height))
        waitForRendering(item)
    }

    function typeInto(field, text) {
        showInView(field)
        mouseClick(field)
        field.selectAll()
        keyClick(Qt.Key_Delete)
        for (const ch of text)
            keyClick(ch)
    }

    // Chooses the month through the form's month picker.
    function pickMonth(form, year, month) {
        showInView(findChild(form, "efMonthBox"))
        mouseClick(findChild(form, "efMonthBox"))
        const picker = findChild(form, "efMonthPicker")
        tryVerify(() => picker.opened)
        while (picker.year > year)
            mouseClick(findChild(picker.contentItem, "previousYear"))
        while (picker.year < year)
            mouseClick(findChild(picker.contentItem, "nextYear"))
        mouseClick(findChild(picker.contentItem, "month_" + month))
        tryVerify(() => !picker.visible)
    }

    function logRow(screen, index) {
        return findChild(screen, "efLogRows").itemAt(index)
    }

    function logMonths(screen) {
        const rows = findChild(screen, "efLogRows")
        const months = []
        for (let i = 0; i < rows.count; ++i)
            months.push(rows.itemAt(i).monthLabel + " " + rows.itemAt(i).balanceText)
        return months
    }

    // Month beside balance, contribution beside note, at the narrowest window too.
    function test_formHasTwoFieldsALine_data() {
        return [{ tag: "wide", width: 1000 }, { tag: "narrow", width: 340 }]
    }
    function test_formHasTwoFieldsALine(data) {
        const screen = makeScreen(data.width)
        mouseClick(findChild(screen, "efAddEntry"))
        const form = findChild(screen, "efEntryForm")
        waitForRendering(form)
        const at = name => {
            const field = findChild(form, name)
            return field.mapToItem(form, 0, 0)
        }
        compare(at("efBalanceField").y, at("efMonthField").y)
        compare(at("efNoteField").y, at("efContributionField").y)
        verify(at("efContributionField").y > at("efMonthField").y)
        verify(at("efBalanceField").x > at("efMonthField").x)
    }

    function test_emptyFund() {
        const screen = makeScreen()
        compare(findChild(screen, "efMonthsCovered").text, "0.0")
        compare(findChild(screen, "efProgress").text, "0%")
        compare(findChild(screen, "efRing").color, Qt.color("#EF5350"))
        verify(!findChild(screen, "efHistoryCard").visible)
        verify(!findChild(screen, "efEntryForm").visible)
        verify(findChild(screen, "efAddEntry").visible)
        compare(findChild(screen, "efLogRows").count, 0)
        const closing = findChild(screen, "efClosingLine").text
        verify(closing.startsWith("Avg monthly expense: ₹50K · Need "), closing)
        verify(closing.indexOf("₹3 L") > 0, closing)
    }

    function test_addEntryThroughTheForm() {
        const screen = makeScreen()
        mouseClick(findChild(screen, "efAddEntry"))
        const form = findChild(screen, "efEntryForm")
        verify(form.visible)
        const month = findChild(form, "efMonthText")
        compare(month.text, entryForm(screen).monthDisplay)
        compare(entryForm(screen).monthText, App.curMonth)

        // A typing slip is refused with a message, and nothing is stored.
        const balance = findChild(form, "efBalanceField")
        typeInto(balance.field, "12o00")
        showInView(findChild(form, "efSaveEntry"))
        mouseClick(findChild(form, "efSaveEntry"))
        compare(balance.errorText, "Enter a number such as 1234.50")
        compare(findChild(screen, "efLogRows").count, 0)

        // A balance below 0 is refused with a message.
        typeInto(balance.field, "-5")
        showInView(findChild(form, "efSaveEntry"))
        mouseClick(findChild(form, "efSaveEntry"))
        compare(balance.errorText, "Enter an amount of 0 or more")
        compare(findChild(screen, "efLogRows").count, 0)

        pickMonth(form, 2025, 6)
        compare(month.text, "June 2025")
        typeInto(balance.field, "175000")
        typeInto(findChild(form, "efContributionField").field, "5000")
        typeInto(findChild(form, "efNoteField").field, "Bonus")
        showInView(findChild(form, "efSaveEntry"))
        mouseClick(findChild(form, "efSaveEntry"))

        verify(!form.visible)
        compare(logMonths(screen), ["June 2025 ₹1.75 L"])
        compare(findChild(screen, "efMonthsCovered").text, "3.5")
        compare(findChild(screen, "efBalanceBox").amount, "₹1.75 L")
        const text = fileText("ef")
        verify(/\n\d+,2025-06,175000\.0,5000\.0,Bonus$/.test(text), text)

        // Open again: the month is kept, the rest emptied.
        mouseClick(findChild(screen, "efAddEntry"))
        compare(month.text, "June 2025")
        compare(balance.text, "")
        compare(balance.errorText, "")
    }

    function entryForm(screen) {
        return findChild(screen, "efEntryForm").form
    }

    // Two entries; tapping one fills the form with it, and saving replaces it in place.
    function test_tapAnEntryToCorrectIt() {
        const screen = addTwoEntries()
        const form = findChild(screen, "efEntryForm")
        mouseClick(logRow(screen, 0))
        verify(form.visible)
        waitForRendering(form)
        compare(findChild(form, "efMonthText").text, "June 2025")
        compare(findChild(form, "efBalanceField").text, "175000")
        compare(findChild(form, "efNoteField").text, "Bonus")
        compare(findChild(form, "efSaveEntry").text, "Save Changes")
        verify(findChild(form, "efDeleteEntry").visible)
        const before = fileText("ef").split("\n")

        pickMonth(form, 2025, 7)
        typeInto(findChild(form, "efBalanceField").field, "180000")
        showInView(findChild(form, "efSaveEntry"))
        mouseClick(findChild(form, "efSaveEntry"))
        verify(!form.visible)
        compare(logMonths(screen), ["July 2025 ₹1.8 L", "May 2025 ₹1.5 L"])
        const after = fileText("ef").split("\n")
        compare(after.length, before.length)
        // Same id, same place in the file.
        compare(after[1].split(",")[0], before[1].split(",")[0])
        verify(/^\d+,2025-07,180000\.0,5000\.0,Bonus$/.test(after[1]), after[1])

        // The form opened afresh adds again.
        mouseClick(findChild(screen, "efAddEntry"))
        compare(findChild(form, "efSaveEntry").text, "Save Entry")
        verify(!findChild(form, "efDeleteEntry").visible)
    }

    function test_deleteAnEntryAfterAsking() {
        const screen = addTwoEntries()
        const form = findChild(screen, "efEntryForm")
        logRow(screen, 1).forceActiveFocus()
        keyClick(Qt.Key_Space)
        verify(form.visible)
        waitForRendering(form)
        showInView(findChild(form, "efDeleteEntry"))
        mouseClick(findChild(form, "efDeleteEntry"))
        const confirm = findChild(form, "efConfirmDelete")
        verify(confirm.visible)
        compare(findChild(form, "efDeleteQuestion").text, "Delete the entry for May 2025?")
        // Cancel keeps it.
        mouseClick(findChild(form, "efCancelDeleteButton"))
        verify(!confirm.visible)
        compare(findChild(screen, "efLogRows").count, 2)

        mouseClick(findChild(form, "efDeleteEntry"))
        mouseClick(findChild(form, "efConfirmDeleteButton"))
        verify(!form.visible)
        compare(logMonths(screen), ["June 2025 ₹1.75 L"])
        const rows = fileText("ef").split("\n")
        compare(rows.length, 2)
        verify(rows[1].indexOf(",2025-06,") > 0, rows[1])
    }

    function test_figureShowsItsExactAmountOnHover() {
        const screen = addTwoEntries()
        const box = findChild(screen, "efBalanceBox")
        showInView(box)
        const tip = findChild(box, "exactTip")
        verify(!tip.shown)
        mouseMove(box, 10, 10)
        tryVerify(() => tip.shown)
        compare(tip.ToolTip.text, "₹1,75,000")
    }

    function addTwoEntries() {
        const screen = makeScreen()
        const form = findChild(screen, "efEntryForm")
        for (const e of [[6, "175000", "5000", "Bonus"], [5, "150000", "", ""]]) {
            mouseClick(findChild(screen, "efAddEntry"))
            pickMonth(form, 2025, e[0])
            typeInto(findChild(form, "efBalanceField").field, e[1])
            if (e[2].length > 0)
                typeInto(findChild(form, "efContributionField").field, e[2])
            if (e[3].length > 0)
                typeInto(findChild(form, "efNoteField").field, e[3])
            showInView(findChild(form, "efSaveEntry"))
            mouseClick(findChild(form, "efSaveEntry"))
            verify(!form.visible)
        }
        compare(logMonths(screen), ["June 2025 ₹1.75 L", "May 2025 ₹1.5 L"])
        return screen
    }

    function test_emptyBalanceIsRequired() {
        const screen = makeScreen()
        mouseClick(findChild(screen, "efAddEntry"))
        const form = findChild(screen, "efEntryForm")
        showInView(findChild(form, "efSaveEntry"))
        mouseClick(findChild(form, "efSaveEntry"))
        verify(form.visible)
        compare(findChild(form, "efBalanceField").errorText, "Required")
        compare(findChild(screen, "efLogRows").count, 0)
    }

    function test_sliderStoresTheTargetMonths() {
        const screen = makeScreen()
        const slider = findChild(screen, "efSlider")
        compare(slider.value, 6)
        // Drag the handle from 6 to the far right: every whole month on the way is stored and
        // the file ends with the last one.
        const handle = slider.handle
        const y = handle.y + handle.height / 2
        mousePress(slider, handle.x + handle.width / 2, y)
        for (let x = handle.x + handle.width / 2; x <= slider.width; x += 10)
            mouseMove(slider, x, y, -1, Qt.LeftButton)
        mouseRelease(slider, slider.width - 1, y)
        compare(slider.value, 12)
        compare(findChild(screen, "efTargetMonths").text, "12 months")
        compare(findChild(screen, "efTargetBox").label, "Target (12m)")
        const text = fileText("settings")
        verify(text.indexOf("\nefTargetMonths,12") >= 0, text)
    }

    // By keyboard alone: Enter on "Add Entry" opens the form at the balance, Enter in a field
    // saves, and focus goes back to the button; Esc leaves without saving.
    function test_entryByKeyboard_data() {
        return [
            { tag: "Enter saves", last: Qt.Key_Return, saved: true },
            { tag: "Esc leaves", last: Qt.Key_Escape, saved: false },
        ]
    }

    function test_entryByKeyboard(data) {
        createTemporaryObject(enterPressesComponent, testCase)
        const screen = makeScreen()
        const add = findChild(screen, "efAddEntry")
        add.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Return)
        const form = findChild(screen, "efEntryForm")
        verify(form.visible)
        tryVerify(() => findChild(form, "efBalanceField").field.activeFocus)
        for (const ch of "2500")
            keyClick(ch)
        keyClick(Qt.Key_Tab)
        verify(findChild(form, "efContributionField").field.activeFocus)
        for (const ch of "100")
            keyClick(ch)
        keyClick(data.last)
        verify(!form.visible)
        tryVerify(() => add.activeFocus, 2000, "focus back on Add Entry")
        compare(findChild(screen, "efLogRows").count, data.saved ? 1 : 0)
        compare(/\n\d+,\d{4}-\d\d,2500\.0,100\.0,$/.test(fileText("ef")), data.saved, fileText("ef"))
    }
}
