import QtQuick
import QtQuick.Controls
import QtTest
import Pennaro
import PennaroTest

PnoTestCase {
    id: testCase

    name: "Accounts"
    width: 1000
    height: 800
    when: windowShown
    visible: true

    Component {
        id: accountsComponent
        AccountsScreen {}
    }
    Component {
        id: transfersComponent
        AutoTransfersScreen {}
    }
    // Fixtures go in through the same form models the sheets use.
    Component {
        id: accountForm
        AccountFormModel {}
    }
    Component {
        id: ruleForm
        TransferRuleFormModel {}
    }
    // The frame's Enter-as-Space on buttons, which the shell brings.
    Component {
        id: enterPressesComponent
        EnterPresses {}
    }

    function makeScreen(component) {
        const screen = createTemporaryObject(component, testCase, {
            width: testCase.width,
            height: testCase.height
        })
        verify(screen)
        waitForRendering(screen)
        return screen
    }

    function dataFile(base) {
        TestHarness.waitForSaves()
        return TestHarness.readText(TestHarness.folder + "/" + base + TestHarness.suffix() + ".csv")
    }

    function dataRows(base) {
        return dataFile(base).split("\n").slice(1).filter(line => line.length > 0)
    }

    function typeInto(field, text) {
        mouseClick(field.field)
        verify(field.field.activeFocus)
        for (const ch of text)
            keyClick(ch)
    }

    function clearAndType(field, text) {
        mouseClick(field.field)
        field.field.selectAll()
        keyClick(Qt.Key_Delete)
        compare(field.text, "")
        typeInto(field, text)
    }

    function addAccount(name) {
        const form = createTemporaryObject(accountForm, testCase)
        form.startAdd()
        form.name = name
        verify(form.save())
    }

    function addRule(fromIndex, toIndex, amount, day) {
        const form = createTemporaryObject(ruleForm, testCase)
        form.startAdd()
        form.fromIndex = fromIndex
        form.toIndex = toIndex
        form.amount = amount
        form.day = day
        verify(form.save())
    }

    function openSheet(screen, sheetName) {
        const sheet = findChild(screen, sheetName)
        tryCompare(sheet, "opened", true)
        return sheet
    }

    function init() {
        TestHarness.freshStart({ onboardingDone: true, folder: "new" })
    }

    function test_totalAndEndedAccounts() {
        const screen = makeScreen(accountsComponent)
        verify(!findChild(screen, "accountsTotal").visible)
        const form = createTemporaryObject(accountForm, testCase)
        form.startAdd()
        form.name = "Deposit"
        form.balance = "150000.5"
        form.stopDate = "2001-01-31"
        form.interestRate = "7"
        verify(form.save())
        form.startAdd()
        form.name = "Current"
        form.balance = "45000"
        verify(form.save())
        const total = findChild(screen, "accountsTotal")
        tryVerify(() => total.visible)
        compare(findChild(total, "accountsTotalValue").text, "\u20B91.95 L")
        // The exact sum on keyboard focus, and in the accessible name.
        total.forceActiveFocus(Qt.TabFocusReason)
        compare(total.Accessible.name, "Total balance: \u20B91,95,000.50")
        // The deposit's stop date has passed; the current account has none.
        const badge = findChild(findChild(screen, "accountsCard"), "accountStatus")
        compare(badge.label, "Matured")
        verify(badge.visible)
    }

    function test_addAccountThroughTheSheet() {
        const screen = makeScreen(accountsComponent)
        verify(findChild(screen, "accountsEmpty").visible)
        mouseClick(findChild(screen, "chartCardAdd"))
        const sheet = openSheet(screen, "accountModal")
        compare(sheet.title, "New Account")

        // A bad save keeps the sheet open with the messages and writes nothing.
        typeInto(findChild(sheet.contentItem, "balanceField"), "-5")
        mouseClick(findChild(sheet.contentItem, "saveButton"))
        compare(findChild(sheet.contentItem, "nameField").errorText, "Required")
        compare(findChild(sheet.contentItem, "balanceField").errorText,
                "Enter an amount of 0 or more")
        verify(sheet.opened)
        compare(dataRows("accounts").length, 0)

        clearAndType(findChild(sheet.contentItem, "balanceField"), "1234.56")
        typeInto(findChild(sheet.contentItem, "nameField"), "HDFC Savings")
        typeInto(findChild(sheet.contentItem, "startDateField"), "2024-02-29")
        mouseClick(findChild(sheet.contentItem, "saveButton"))
        tryCompare(sheet, "visible", false)

        verify(!findChild(screen, "accountsEmpty").visible)
        const rows = dataRows("accounts")
        compare(rows.length, 1)
        verify(/^\d+,HDFC Savings,1234\.56,,2024-02-29,,,,$/.test(rows[0]), rows[0])
    }

    // An open card's detail lines stand 6 apart, however many lines they wrap to.
    function test_detailLinesStandClose() {
        const form = createTemporaryObject(accountForm, testCase)
        form.startAdd()
        form.name = "Joint"
        form.balance = "2500"
        form.startDate = "2024-01-01"
        form.stopDate = "2030-12-31"
        form.interestRate = "3.5"
        form.comments = "Branch near the station"
        form.nominee = "Ann"
        verify(form.save())
        const screen = createTemporaryObject(accountsComponent, testCase, { width: 360, height: testCase.height })
        waitForRendering(screen)
        const card = findChild(screen, "cardTapArea").parent
        mouseClick(findChild(card, "cardTapArea"))
        tryCompare(card, "expanded", true)
        const flow = findChild(card, "detailLines")
        waitForRendering(flow)
        const tops = []
        for (let i = 0; i < flow.children.length; ++i) {
            const entry = flow.children[i]
            if (!entry.visible || entry.height <= 0 || entry.width <= 0)
                continue
            const line = tops.find(t => t.y === entry.y)
            if (line)
                line.bottom = Math.max(line.bottom, entry.y + entry.height)
            else
                tops.push({ y: entry.y, bottom: entry.y + entry.height })
        }
        tops.sort((a, b) => a.y - b.y)
        verify(tops.length >= 3, "the details wrap to several lines: " + tops.length)
        for (let i = 1; i < tops.length; ++i)
            compare(tops[i].y - tops[i - 1].bottom, 6)
    }

    function test_addRuleThroughTheSheet() {
        addAccount("Salary")
        addAccount("Savings")
        const screen = makeScreen(transfersComponent)
        compare(findChild(screen, "transfersEmpty").message, "No transfer rules yet. Add your first one!")
        const add = findChild(screen, "chartCardAdd")
        verify(add.visible)
        mouseClick(add)
        const sheet = openSheet(screen, "transferRuleModal")
        compare(sheet.title, "New Transfer Rule")

        const from = findChild(sheet.contentItem, "fromPicker")
        const to = findChild(sheet.contentItem, "toPicker")
        for (const picker of [from, to]) {
            const box = findChild(picker, "comboBox")
            box.forceActiveFocus()
            keyClick(Qt.Key_Down)
        }
        compare(from.currentIndex, 0)
        compare(to.currentIndex, 0)
        typeInto(findChild(sheet.contentItem, "amountField"), "0")
        typeInto(findChild(sheet.contentItem, "dayField"), "32")
        mouseClick(findChild(sheet.contentItem, "saveRuleButton"))
        compare(to.errorText, "Must differ from From Account")
        compare(findChild(sheet.contentItem, "amountField").errorText, "Enter an amount above 0")
        compare(findChild(sheet.contentItem, "dayField").errorText, "Enter a day from 1-31")
        compare(dataRows("transfer_rules").length, 0)

        findChild(to, "comboBox").forceActiveFocus()
        keyClick(Qt.Key_Down)
        compare(to.currentIndex, 1)
        clearAndType(findChild(sheet.contentItem, "amountField"), "2500")
        clearAndType(findChild(sheet.contentItem, "dayField"), "31")
        mouseClick(findChild(sheet.contentItem, "saveRuleButton"))
        tryCompare(sheet, "visible", false)

        const rows = dataRows("transfer_rules")
        compare(rows.length, 1)
        const cells = rows[0].split(",")
        const accounts = dataRows("accounts").map(line => line.split(",")[0])
        compare(cells.slice(1), [accounts[0], accounts[1], "2500.0", "31", ""])
        verify(findChild(screen, "flowChart").visible)
    }

    function test_deletingAnAccountRemovesItsRules() {
        addAccount("Salary")
        addAccount("Savings")
        addAccount("Investments")
        addRule(0, 1, "1000", "1")
        addRule(0, 2, "2500", "2")
        addRule(1, 2, "300", "3")
        const accountIds = dataRows("accounts").map(line => line.split(",")[0])

        const screen = makeScreen(accountsComponent)
        const card = findChild(screen, "accountCard_" + accountIds[0])
        // The card's own signals, as its tap area and buttons send them.
        card.tapped()
        tryCompare(findChild(card, "actionRow"), "visible", true)
        card.deleteRequested()
        tryCompare(findChild(card, "confirmRow"), "visible", true)
        // The question names the rules that go with the account.
        compare(findChild(card, "deleteQuestion").text,
                "Delete “Salary”? Its 2 transfer rules go too: to Savings, to Investments.")
        compare(findChild(findChild(screen, "accountCard_" + accountIds[1]), "deleteQuestion").text,
                "Delete “Savings”? Its 2 transfer rules go too: from Salary, to Investments.")
        card.confirmRequested()

        compare(dataRows("accounts").length, 2)
        const rules = dataRows("transfer_rules")
        compare(rules.length, 1)
        compare(rules[0].split(",").slice(1, 3), [accountIds[1], accountIds[2]])

        const after = makeScreen(transfersComponent)
        verify(!findChild(after, "sourceGroup_" + accountIds[0]))
        verify(findChild(after, "sourceGroup_" + accountIds[1]))
    }

    function test_accountWithoutRulesIsAskedPlainly() {
        addAccount("Only")
        const screen = makeScreen(accountsComponent)
        const card = findChild(screen, "accountCard_" + dataRows("accounts")[0].split(",")[0])
        compare(findChild(card, "deleteQuestion").text, "Delete “Only”?")
    }

    function test_oneAccountShowsNoAddButton() {
        addAccount("Only")
        const screen = makeScreen(transfersComponent)
        compare(findChild(screen, "transfersEmpty").message,
                "Add at least two accounts to set up a transfer rule")
        verify(!findChild(screen, "chartCardAdd").visible)
    }

    function focused() {
        return testCase.Window.activeFocusItem
    }

    function firstCard(screen) {
        const card = findChild(screen, "accountCard_" + dataRows("accounts")[0].split(",")[0])
        verify(card, "the account's card")
        return card
    }

    // The keyboard on a card: open, close, ask, step back.
    function test_cardKeys_data() {
        return [
            { tag: "Return opens", keys: [Qt.Key_Return], expanded: true, focus: "accountCard" },
            { tag: "Space opens", keys: [Qt.Key_Space], expanded: true, focus: "accountCard" },
            { tag: "Esc closes", keys: [Qt.Key_Return, Qt.Key_Escape], expanded: false, focus: "accountCard" },
            { tag: "Delete asks", keys: [Qt.Key_Delete], expanded: true, confirming: true, focus: "confirmDeleteButton" },
            { tag: "Esc takes the question back", keys: [Qt.Key_Delete, Qt.Key_Escape], expanded: true, focus: "accountCard" },
            { tag: "Tab on an open card reaches Edit", keys: [Qt.Key_Return, Qt.Key_Tab], expanded: true, focus: "editButton" },
            { tag: "Esc from a button closes", keys: [Qt.Key_Return, Qt.Key_Tab, Qt.Key_Escape], expanded: false, focus: "accountCard" },
        ]
    }

    function test_cardKeys(data) {
        addAccount("Savings")
        const screen = makeScreen(accountsComponent)
        const card = firstCard(screen)
        verify(card.activeFocusOnTab)
        card.forceActiveFocus(Qt.TabFocusReason)
        verify(findChild(card, "focusRing").visible)
        compare(card.Accessible.name, "Savings, no balance")
        for (const key of data.keys)
            keyClick(key)
        compare(card.expanded, data.expanded)
        compare(card.confirming, data.confirming === true)
        verify(focused().objectName.startsWith(data.focus), "focus on " + focused().objectName)
        if (!data.focus.startsWith("accountCard"))
            verify(findChild(focused(), "focusRing").visible, "the focused button shows its ring")
        compare(dataRows("accounts").length, 1, "nothing is deleted")
    }

    function test_deleteAndEditByKeyboard() {
        createTemporaryObject(enterPressesComponent, testCase)
        addAccount("Savings")
        addAccount("Current")
        const screen = makeScreen(accountsComponent)
        const card = firstCard(screen)
        card.forceActiveFocus(Qt.TabFocusReason)
        // Tab goes on to the next card.
        keyClick(Qt.Key_Tab)
        const second = focused()
        verify(second.objectName.startsWith("accountCard_") && second !== card, "the second card")
        keyClick(Qt.Key_Delete)
        keyClick(Qt.Key_Return)
        compare(dataRows("accounts").length, 1)
        verify(dataFile("accounts").includes("Savings"))
        // Enter opens the card, Tab reaches Edit, Enter edits.
        card.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Return)
        keyClick(Qt.Key_Tab)
        compare(focused().objectName, "editButton")
        keyClick(Qt.Key_Return)
        const sheet = openSheet(screen, "accountModal")
        compare(findChild(sheet.contentItem, "nameField").text, "Savings")
    }
}
