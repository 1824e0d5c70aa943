import QtQuick
import QtQuick.Controls
import QtTest
import Pennaro
import PennaroTest

PnoTestCase {
    id: testCase

    name: "Goals"
    width: 1000
    height: 800
    when: windowShown
    visible: true

    readonly property string suffix: "_20250101_120000"

    Component {
        id: screenComponent

        GoalsScreen {}
    }

    // A data folder with two goals; "House" is named by net-worth items of this month and of
    // a month long ago.
    function makeLinkedFolder() {
        const folder = TestHarness.makeFolder(false)
        const month = App.curMonth
        verify(TestHarness.writeText(folder + "/goals" + suffix + ".csv",
            "id,name,target,current,deadline,description,colorValue\n"
            + "31,House,50000.0,1200.0,2026-04,Deposit,4278426597\n"
            + "32,Trip,3000.0,0.0,,,4280723098"))
        verify(TestHarness.writeText(folder + "/networth" + suffix + ".csv",
            "id,type,category,description,amount,monthYear,isEmergencyFund,goal\n"
            + "1,Asset,Savings,Fund A,30000.0," + month + ",0,House\n"
            + "2,Asset,Savings,Fund B,12000.0," + month + ",0, house \n"
            + "3,Asset,Savings,Old,999.0,2020-01,0,HOUSE\n"
            + "4,Asset,Savings,Trip pot,100.0,2020-01,0,Trip"))
        return folder
    }

    function makeScreen(options) {
        TestHarness.freshStart(options)
        const screen = createTemporaryObject(screenComponent, testCase, {
            width: testCase.width,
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

    function typeInto(field, text) {
        mouseClick(field)
        field.selectAll()
        keyClick(Qt.Key_Delete)
        for (const ch of text)
            keyClick(ch)
    }

    // The goal cards shown, by name, in the order of the page.
    function cardNames(screen, repeaterName) {
        const repeater = findChild(screen, repeaterName)
        const names = []
        for (let i = 0; i < repeater.count; ++i)
            names.push(repeater.itemAt(i).name)
        return names
    }

    function cardNamed(screen, name) {
        for (const r of ["activeGoals", "completedGoals"]) {
            const repeater = findChild(screen, r)
            for (let i = 0; i < repeater.count; ++i) {
                if (repeater.itemAt(i).name === name)
                    return repeater.itemAt(i)
            }
        }
        return null
    }

    function openedModal(screen) {
        const modal = findChild(screen, "goalModal")
        verify(modal)
        tryVerify(() => modal.opened)
        return modal
    }

    function test_overdueAndNeededPerMonth() {
        const folder = TestHarness.makeFolder(false)
        const far = (Number(App.curMonth.slice(0, 4)) + 2) + App.curMonth.slice(4)
        verify(TestHarness.writeText(folder + "/goals" + suffix + ".csv",
            "id,name,target,current,deadline,description,colorValue\n"
            + "41,Late,1000.0,100.0,2020-01,,4278426597\n"
            + "42,Far,2400.0,0.0," + far + ",,4280723098\n"
            + "43,Done,10.0,10.0,2020-01,,4280723098"))
        // The data set's suffix is read from the net-worth file's name.
        verify(TestHarness.writeText(folder + "/networth" + suffix + ".csv",
            "id,type,category,description,amount,monthYear,isEmergencyFund,goal\n"))
        const screen = makeScreen({ onboardingDone: true, folder: folder })
        const late = cardNamed(screen, "Late")
        verify(findChild(late, "overdueBadge").visible)
        verify(!findChild(late, "monthsLeft").visible)
        verify(!findChild(late, "perMonth").visible)
        compare(findChild(late, "remaining").color, Theme.negative)
        const farCard = cardNamed(screen, "Far")
        verify(!findChild(farCard, "overdueBadge").visible)
        const perMonth = findChild(farCard, "perMonth")
        verify(perMonth.visible)
        verify(perMonth.text.indexOf(" per month to reach by ") > 0)
        verify(perMonth.Accessible.name.indexOf("per month") > 0)
        // A reached goal is not overdue, whatever its deadline.
        verify(!findChild(cardNamed(screen, "Done"), "overdueBadge").visible)
    }

    function test_emptyPage() {
        const screen = makeScreen({ onboardingDone: true, folder: "new" })
        compare(findChild(screen, "summaryPercent").text, "0%")
        compare(findChild(screen, "summaryTotals").text, "₹0 / ₹0")
        compare(findChild(screen, "goalCount").text, "0")
        const empty = findChild(screen, "goalsEmpty")
        verify(empty.visible)
        compare(empty.message, "No goals yet. Add your first goal!")
        verify(!findChild(screen, "completedHeader").visible)
    }

    function test_addGoalThroughTheSheet() {
        const screen = makeScreen({ onboardingDone: true, folder: "new" })
        mouseClick(findChild(screen, "addGoal"))
        const modal = openedModal(screen)
        compare(modal.title, "New Goal")

        // Nothing typed: both fields say why, and the sheet stays open.
        const save = findChild(modal.contentItem, "saveGoal")
        mouseClick(save)
        const nameField = findChild(modal.contentItem, "goalNameField")
        const targetField = findChild(modal.contentItem, "goalTargetField")
        compare(nameField.errorText, "Required")
        compare(targetField.errorText, "Required")
        verify(modal.opened)

        typeInto(nameField.field, " Car fund ")
        typeInto(targetField.field, "2500")
        compare(findChild(modal.contentItem, "targetPreview").text, "₹2.5K")
        mouseClick(findChild(modal.contentItem, "goalSwatch_2"))
        mouseClick(save)
        tryVerify(() => !modal.opened)

        compare(cardNames(screen, "activeGoals"), ["Car fund"])
        compare(findChild(screen, "goalCount").text, "1")
        verify(!findChild(screen, "goalsEmpty").visible)
        const text = fileText("goals")
        verify(/\n\d+,Car fund,2500\.0,0\.0,,,4286470082$/.test(text), text)
    }

    function test_pickDeadlineThenClearIt() {
        const screen = makeScreen({ onboardingDone: true, folder: "new" })
        mouseClick(findChild(screen, "addGoal"))
        const modal = openedModal(screen)
        const deadlineText = findChild(modal.contentItem, "deadlineText")
        compare(deadlineText.text, "Select month")
        mouseClick(findChild(modal.contentItem, "deadlineBox"))
        const picker = findChild(modal.contentItem, "goalMonthPicker")
        tryVerify(() => picker.opened)
        const thisYear = picker.year
        for (let i = 0; i < 5; ++i)
            mouseClick(findChild(picker.contentItem, "nextYear"))
        mouseClick(findChild(picker.contentItem, "month_3"))
        tryVerify(() => !picker.visible)
        compare(modal.form.deadline, (thisYear + 5) + "-03")
        compare(deadlineText.text, (thisYear + 5) + "-Mar")

        const clear = findChild(modal.contentItem, "clearDeadline")
        verify(clear.visible)
        mouseClick(clear)
        compare(modal.form.deadline, "")
        compare(deadlineText.text, "Select month")
        modal.close()
    }

    function test_editShowsLinkedAmountAndRenameRelinks() {
        const screen = makeScreen({ onboardingDone: true, folder: makeLinkedFolder() })
        // House: 42000 of 50000 from this month's two items.
        const house = cardNamed(screen, "House")
        verify(house)
        verify(house.linked)
        compare(house.amountsText, "₹42K / ₹50K")
        compare(cardNames(screen, "activeGoals"), ["House", "Trip"])

        mouseClick(findChild(house, "editGoal"))
        const modal = openedModal(screen)
        compare(modal.title, "Edit Goal")
        compare(findChild(modal.contentItem, "deadlineText").text, "2026-Apr")
        compare(findChild(modal.contentItem, "linkedLine").text, "Auto · 2 items linked")
        compare(findChild(modal.contentItem, "currentAmount").text, "₹42K")
        compare(findChild(modal.contentItem, "goalTargetField").text, "50000")
        typeInto(findChild(modal.contentItem, "goalNameField").field, "Home")
        mouseClick(findChild(modal.contentItem, "saveGoal"))
        tryVerify(() => !modal.opened)

        compare(cardNames(screen, "activeGoals"), ["Home", "Trip"])
        const goalsText = fileText("goals")
        verify(goalsText.indexOf("\n31,Home,50000.0,42000.0,2026-04,Deposit,4278426597\n") >= 0,
               goalsText)
        const items = fileText("networth")
        verify(items.indexOf(",0,Home\n2,") >= 0, items)
        verify(items.indexOf(",0,Home\n3,") >= 0, items)
        verify(items.indexOf("2020-01,0,Home\n4,") >= 0, items)
        verify(items.endsWith(",0,Trip"), items)
    }

    function openedDeleteDialog(screen, name) {
        mouseClick(findChild(cardNamed(screen, name), "deleteGoal"))
        const dialog = findChild(screen, "deleteGoalDialog")
        tryVerify(() => dialog.opened)
        return dialog
    }

    // The question counts the items of every month whose link matches the name.
    function test_deleteSaysHowManyItemsLoseTheirLink_data() {
        return [
            { tag: "three items", name: "House",
              question: "Delete “House”? 3 net-worth items will lose this link." },
            { tag: "one item", name: "Trip",
              question: "Delete “Trip”? 1 net-worth item will lose this link." }
        ]
    }
    function test_deleteSaysHowManyItemsLoseTheirLink(data) {
        const screen = makeScreen({ onboardingDone: true, folder: makeLinkedFolder() })
        const dialog = openedDeleteDialog(screen, data.name)
        compare(findChild(dialog.contentItem, "deleteGoalQuestion").text, data.question)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !dialog.visible)
        compare(cardNames(screen, "activeGoals"), ["House", "Trip"])
    }

    function test_deleteClearsLinksInEveryMonth() {
        const screen = makeScreen({ onboardingDone: true, folder: makeLinkedFolder() })
        const before = fileText("networth")
        // Cancel keeps everything.
        let dialog = openedDeleteDialog(screen, "House")
        mouseClick(findChild(dialog.contentItem, "cancelDeleteGoal"))
        tryVerify(() => !dialog.visible)
        compare(cardNames(screen, "activeGoals"), ["House", "Trip"])
        compare(fileText("networth"), before)

        dialog = openedDeleteDialog(screen, "House")
        mouseClick(findChild(dialog.contentItem, "confirmDeleteGoal"))
        tryVerify(() => !dialog.visible)

        compare(cardNames(screen, "activeGoals"), ["Trip"])
        const goalsText = fileText("goals")
        verify(goalsText.indexOf("House") < 0, goalsText)
        verify(goalsText.indexOf("\n32,Trip,") >= 0, goalsText)
        const items = fileText("networth")
        verify(items.toLowerCase().indexOf("house") < 0, items)
        verify(items.endsWith(",0,Trip"), items)
    }

    // A second goal of a name would share the first one's links; the editor refuses it the way
    // links match names (case and surrounding blanks aside).
    function test_duplicateNameRefused_data() {
        return [
            { tag: "new goal", edit: "", typed: " house ", message: "A goal named “House” already exists" },
            { tag: "rename", edit: "Trip", typed: "HOUSE", message: "A goal named “House” already exists" },
            { tag: "keeps its own name", edit: "House", typed: "House ", message: "" }
        ]
    }
    function test_duplicateNameRefused(data) {
        const screen = makeScreen({ onboardingDone: true, folder: makeLinkedFolder() })
        const before = fileText("goals")
        if (data.edit.length > 0)
            mouseClick(findChild(cardNamed(screen, data.edit), "editGoal"))
        else
            mouseClick(findChild(screen, "addGoal"))
        const modal = openedModal(screen)
        const nameField = findChild(modal.contentItem, "goalNameField")
        typeInto(nameField.field, data.typed)
        typeInto(findChild(modal.contentItem, "goalTargetField").field, "4000")
        mouseClick(findChild(modal.contentItem, "saveGoal"))
        compare(nameField.errorText, data.message)
        if (data.message.length > 0) {
            verify(modal.opened)
            compare(fileText("goals"), before)
            compare(cardNames(screen, "activeGoals"), ["House", "Trip"])
            modal.close()
        } else {
            tryVerify(() => !modal.opened)
        }
    }

    // A file may already hold two goals of one name: both load and show.
    function test_fileWithDuplicateNamesShowsBoth() {
        const folder = TestHarness.makeFolder(false)
        verify(TestHarness.writeText(folder + "/goals" + suffix + ".csv",
            "id,name,target,current,deadline,description,colorValue\n"
            + "1,Retirement,1000.0,0.0,,,4278426597\n"
            + "2,Retirement,2000.0,0.0,,,4278426597"))
        verify(TestHarness.writeText(folder + "/networth" + suffix + ".csv",
            "id,type,category,description,amount,monthYear,isEmergencyFund,goal"))
        const screen = makeScreen({ onboardingDone: true, folder: folder })
        compare(cardNames(screen, "activeGoals"), ["Retirement", "Retirement"])
    }

    function test_completedSection() {
        const folder = TestHarness.makeFolder(false)
        verify(TestHarness.writeText(folder + "/goals" + suffix + ".csv",
            "id,name,target,current,deadline,description,colorValue\n"
            + "1,Bike,1000.0,1000.0,,,4278426597\n"
            + "2,Laptop,2000.0,2500.0,,,4278426597"))
        verify(TestHarness.writeText(folder + "/networth" + suffix + ".csv",
            "id,type,category,description,amount,monthYear,isEmergencyFund,goal"))
        const screen = makeScreen({ onboardingDone: true, folder: folder })
        compare(findChild(screen, "goalsEmpty").message, "No active goals")
        verify(findChild(screen, "completedHeader").visible)
        compare(cardNames(screen, "completedGoals"), ["Bike", "Laptop"])
        compare(cardNamed(screen, "Bike").remainingText, "🎉 Goal reached!")
        compare(findChild(screen, "summaryPercent").text, "117%")
        compare(findChild(screen, "summaryBar").width, findChild(screen, "summaryBar").parent.width)
    }
}
