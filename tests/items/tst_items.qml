import QtQuick
import QtQuick.Controls
import QtTest
import Pennaro
import PennaroTest

// The item pages inside the real frame: the add button, the form, the cards.
Item {
    id: root

    width: 1000
    height: 760

    PnoTestCase {
        id: testCase

        name: "Items"
        when: windowShown

        Component {
            id: frameComponent

            PageFrame {}
        }
        // The frame's Enter-as-Space on buttons, which the shell brings.
        Component {
            id: enterPressesComponent

            EnterPresses {}
        }

        // A frame on a fresh folder, on the expense page, with three expense items of the
        // newest month (ids 11, 12, 13).
        function makeFrame(width) {
            TestHarness.freshStart({ onboardingDone: true, folder: "new" })
            ItemsFixture.addItems(2, [
                { id: 11, type: "Essential", category: "Food", description: "Groceries", amount: 120, month: 0 },
                { id: 12, type: "Non Essential", category: "Fun", description: "Cinema", amount: 30, month: 0 },
                { id: 13, type: "Essential", category: "Rent", description: "Flat", amount: 900, month: 0 }
            ])
            App.setPage("expense")
            const frame = createTemporaryObject(frameComponent, root, {
                width: width === undefined ? root.width : width,
                height: root.height
            })
            verify(frame)
            waitForRendering(frame)
            return frame
        }

        function screenOf(frame) {
            const screen = findChild(frame, "expenseScreen")
            verify(screen, "the expense page is shown")
            return screen
        }

        // Delegates exist once the list has laid itself out.
        function cardAt(screen, row) {
            tryVerify(() => screen.list.itemAtIndex(row) !== null, 2000, "card " + row + " exists")
            return screen.list.itemAtIndex(row)
        }

        function formOf(frame) {
            return findChild(frame, "addTransactionScreen")
        }

        // Clicks once layouts have placed what just appeared or resized.
        function click(item) {
            verify(item, "there is something to click")
            waitForRendering(item)
            mouseClick(item)
        }

        function typeInto(textField, text) {
            textField.forceActiveFocus()
            textField.selectAll()
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_addThroughTheButton() {
            const frame = makeFrame()
            const screen = screenOf(frame)
            compare(screen.list.count, 3)
            const button = findChild(frame, "addItemButton")
            verify(button.visible)
            click(button)
            const page = formOf(frame)
            tryCompare(page, "opened", true)
            compare(findChild(page, "formTitle").text, "Add Expense")

            // A new category through "Add category", typed and confirmed with Enter.
            page.form.chooseCategory(page.form.effectiveCats.length)
            const newCategory = findChild(page, "newCategoryField")
            tryVerify(() => newCategory.field.activeFocus)
            typeInto(newCategory.field, " Pets ")
            keyClick(Qt.Key_Return)
            compare(page.form.category, "Pets")

            typeInto(findChild(page, "descriptionField").field, "Vet")
            keyClick(Qt.Key_Return) // on to the amount
            verify(findChild(page, "amountField").field.activeFocus)
            typeInto(findChild(page, "amountField").field, "45.5")
            keyClick(Qt.Key_Return) // the last field saves
            tryCompare(page, "opened", false)

            compare(screen.list.count, 4)
            const added = cardAt(screen, 3)
            compare(added.description, "Vet")
            compare(added.category, "Pets")
            const ids = ItemsFixture.ids(2)
            compare(ids.length, 4)
            const file = ItemsFixture.fileText(2)
            verify(file.indexOf("Pets,Vet,45.5," + ItemsFixture.monthKey(0)) >= 0, file)
        }

        function test_emptySaveShowsWhatIsMissing() {
            const frame = makeFrame()
            click(findChild(frame, "addItemButton"))
            const page = formOf(frame)
            tryCompare(page, "opened", true)
            typeInto(findChild(page, "amountField").field, "1,5")
            click(findChild(page, "formSubmitButton"))
            verify(page.opened)
            compare(page.form.categoryError, "Required")
            compare(page.form.descriptionError, "Required")
            compare(page.form.amountError, "Enter a number such as 1234.50")
            verify(findChild(findChild(page, "amountField"), "errorLine").visible)
            compare(ItemsFixture.ids(2).length, 3)
        }

        // A new category typed but not confirmed with the tick is taken by Add; left blank,
        // its "Required" shows under the open field.
        function test_typedCategoryIsTakenByAdd() {
            const frame = makeFrame()
            click(findChild(frame, "addItemButton"))
            const page = formOf(frame)
            tryCompare(page, "opened", true)
            page.form.chooseCategory(page.form.effectiveCats.length)
            const newCategory = findChild(page, "newCategoryField")
            tryVerify(() => newCategory.visible)
            typeInto(findChild(page, "descriptionField").field, "Vet")
            typeInto(findChild(page, "amountField").field, "45")
            click(findChild(page, "formSubmitButton"))
            verify(page.opened)
            compare(newCategory.errorText, "Required")
            verify(newCategory.visible)

            typeInto(newCategory.field, " Pets ")
            click(findChild(page, "formSubmitButton"))
            tryCompare(page, "opened", false)
            const file = ItemsFixture.fileText(2)
            verify(file.indexOf("Pets,Vet,45.0," + ItemsFixture.monthKey(0)) >= 0, file)
        }

        // Opened and asked to delete, the last card rises clear of the floating add button.
        function test_lastCardClearsTheAddButton() {
            TestHarness.freshStart({ onboardingDone: true, folder: "new" })
            const items = []
            for (let i = 0; i < 12; ++i)
                items.push({ id: 100 + i, type: "Essential", category: "Food", description: "Item " + i, amount: 10 + i, month: 0 })
            ItemsFixture.addItems(2, items)
            App.setPage("expense")
            const frame = createTemporaryObject(frameComponent, root, { width: 1000, height: 560 })
            waitForRendering(frame)
            const screen = screenOf(frame)
            screen.list.positionViewAtEnd()
            const last = cardAt(screen, 11)
            waitForRendering(screen.list)
            click(last)
            tryCompare(last, "expanded", true)
            const button = findChild(frame, "addItemButton")
            const actions = findChild(last, "actionsRow")
            // Opened, the card scrolls up; its buttons end above the add button.
            tryVerify(() => actions.mapToItem(frame, 0, actions.height).y <= button.mapToItem(frame, 0, 0).y,
                      2000, "the Edit and Delete buttons stand above the add button")
            wait(300) // the scroll has settled
            click(findChild(last, "deleteButton"))
            tryCompare(last, "confirmDelete", true)
            const confirm = findChild(last, "confirmRow")
            tryVerify(() => {
                const bottom = confirm.mapToItem(frame, 0, confirm.height).y
                return bottom <= button.mapToItem(frame, 0, 0).y
            }, 2000, "the confirm buttons stand above the add button")
        }

        // A long category is cut with "…" inside its card and inside the filter box.
        function test_longCategoryStaysInside() {
            TestHarness.freshStart({ onboardingDone: true, folder: "new" })
            const longName = "A category name far too long to fit on any card or in the filter box at all, "
                       + "going on and on and on and on and on"
            ItemsFixture.addItems(2, [{ id: 1, type: "Essential", category: longName, description: "x", amount: 5, month: 0 }])
            App.setPage("expense")
            const frame = createTemporaryObject(frameComponent, root, { width: 420, height: root.height })
            waitForRendering(frame)
            const screen = screenOf(frame)
            const chip = findChild(screen, "categoryChip_" + longName)
            verify(chip)
            verify(chip.width <= chip.parent.width, chip.width + " in " + chip.parent.width)
            verify(chip.implicitWidth > chip.parent.width, "the name is long enough to be cut")
            const card = cardAt(screen, 0)
            const badge = findChild(card, "categoryBadge")
            verify(badge)
            waitForRendering(card)
            const right = badge.mapToItem(card, badge.width, 0).x
            verify(right <= card.width, right + " within " + card.width)
        }

        function test_escapeLeavesWithoutSaving() {
            const frame = makeFrame()
            click(findChild(frame, "addItemButton"))
            const page = formOf(frame)
            tryCompare(page, "opened", true)
            typeInto(findChild(page, "descriptionField").field, "Nothing")
            keyClick(Qt.Key_Escape)
            tryCompare(page, "opened", false)
            compare(ItemsFixture.ids(2).length, 3)
            compare(screenOf(frame).list.count, 3)
        }

        function test_editKeepsIdAndPlace() {
            const frame = makeFrame()
            const screen = screenOf(frame)
            const card = cardAt(screen, 1)
            click(card)
            tryCompare(card, "expanded", true)
            const edit = findChild(card, "editButton")
            verify(edit.visible)
            click(edit)
            const page = formOf(frame)
            tryCompare(page, "opened", true)
            compare(findChild(page, "formTitle").text, "Edit Expense")
            compare(findChild(page, "amountField").text, "30.0")
            typeInto(findChild(page, "descriptionField").field, "Theatre")
            click(findChild(page, "formSubmitButton"))
            tryCompare(page, "opened", false)

            compare(ItemsFixture.ids(2), [11, 12, 13])
            compare(cardAt(screen, 1).description, "Theatre")
            compare(cardAt(screen, 1).itemId, 12)
            // The edited card is still open.
            verify(cardAt(screen, 1).expanded)
            verify(ItemsFixture.fileText(2).indexOf("12,Non Essential,Fun,Theatre,30.0,") >= 0)
        }

        function test_deleteAfterConfirmation() {
            const frame = makeFrame()
            const screen = screenOf(frame)
            const first = cardAt(screen, 0)
            click(first)
            tryCompare(first, "expanded", true)
            click(findChild(first, "deleteButton"))
            tryCompare(first, "confirmDelete", true)
            verify(findChild(first, "confirmRow").visible)
            compare(ItemsFixture.ids(2).length, 3)
            click(findChild(first, "confirmDeleteButton"))

            compare(screen.list.count, 2)
            compare(ItemsFixture.ids(2), [12, 13])
            // The removed card's delegate lingers a moment; wait for the one that moved up.
            tryVerify(() => cardAt(screen, 0).itemId === 12)
            const next = cardAt(screen, 0)
            compare(next.itemId, 12)
            verify(!next.expanded)
            verify(!next.confirmDelete)
            verify(!findChild(next, "confirmRow").visible)
            verify(!findChild(next, "actionsRow").visible)
            verify(ItemsFixture.fileText(2).indexOf("Groceries") < 0)
        }

        function test_cancelKeepsTheItem() {
            const frame = makeFrame()
            const screen = screenOf(frame)
            const card = cardAt(screen, 2)
            click(card)
            click(findChild(card, "deleteButton"))
            tryCompare(card, "confirmDelete", true)
            click(findChild(card, "cancelDeleteButton"))
            verify(!card.confirmDelete)
            verify(card.expanded)
            compare(screen.list.count, 3)
        }

        function test_cardStateFollowsTheItemNotTheRow() {
            const frame = makeFrame()
            const screen = screenOf(frame)
            // The second card open, the first asked to delete.
            click(cardAt(screen, 1))
            tryCompare(cardAt(screen, 1), "expanded", true)
            const first = cardAt(screen, 0)
            click(first)
            click(findChild(first, "deleteButton"))
            click(findChild(first, "confirmDeleteButton"))

            // The open item moved up a row and is still open; the one after it stays closed.
            tryVerify(() => cardAt(screen, 0).itemId === 12)
            verify(cardAt(screen, 0).expanded)
            verify(!cardAt(screen, 0).confirmDelete)
            compare(cardAt(screen, 1).itemId, 13)
            verify(!cardAt(screen, 1).expanded)
        }

        function test_filterChipsNarrowTheList() {
            const frame = makeFrame()
            const screen = screenOf(frame)
            const chip = findChild(screen, "categoryChip_Fun")
            verify(chip)
            click(chip)
            compare(screen.list.count, 1)
            verify(chip.selected)
            compare(findChild(screen, "countText").text, "1 entry")
            click(findChild(screen, "typeChip_Essential"))
            compare(screen.list.count, 0)
            verify(findChild(screen, "emptyState").visible)
            compare(findChild(screen, "emptyState").message, "No expense entries found")
            click(findChild(screen, "clearFiltersButton"))
            compare(screen.list.count, 3)
            verify(!chip.selected)
        }

        function test_addButtonForms_data() {
            return [
                { tag: "420", width: 420, extended: true },
                { tag: "419", width: 419, extended: false }
            ]
        }

        function test_addButtonForms(data) {
            const frame = makeFrame()
            frame.width = data.width
            const button = findChild(frame, "addItemButton")
            tryCompare(button, "visible", true, 1000)
            compare(button.extended, data.extended)
            compare(button.label, "Add Expense")
            if (data.extended) {
                verify(button.width > button.height * 2, "extended: " + button.width)
            } else {
                compare(button.width, button.height)
                mouseMove(button, button.width / 2, button.height / 2)
                const tip = findChild(button, "addButtonToolTip")
                tryCompare(tip, "visible", true)
                compare(tip.text, "Add Expense (Ctrl+N)")
            }
        }

        function test_addButtonOnlyOnItemPages_data() {
            return [
                { tag: "dashboard", page: "dashboard", shown: false, label: "" },
                { tag: "goals", page: "goals", shown: false, label: "" },
                { tag: "settings", page: "settings", shown: false, label: "" },
                { tag: "emergency", page: "emergency", shown: false, label: "" },
                { tag: "networth", page: "networth", shown: true, label: "Add Net Worth" },
                { tag: "income", page: "income", shown: true, label: "Add Income" }
            ]
        }

        function test_addButtonOnlyOnItemPages(data) {
            const frame = makeFrame()
            App.setPage(data.page)
            const button = findChild(frame, "addItemButton")
            compare(button.visible, data.shown)
            if (data.shown)
                compare(button.label, data.label)
        }

        function test_openCardShowsTheExactAmount() {
            const frame = makeFrame()
            ItemsFixture.addItems(2, [
                { id: 14, type: "Essential", category: "Rent", description: "Deposit", amount: 123456.5, month: 0 }
            ])
            const screen = screenOf(frame)
            const card = cardAt(screen, 3)
            const exact = findChild(card, "amountExactText")
            compare(findChild(card, "amountText").text, "\u20B91.23 L")
            verify(!exact.visible)
            click(card)
            tryCompare(card, "expanded", true)
            verify(exact.visible)
            compare(exact.text, "\u20B91,23,456.50")
            // Where the compact text is already exact, it is not written twice.
            const small = cardAt(screen, 0)
            click(small)
            tryCompare(small, "expanded", true)
            verify(!findChild(small, "amountExactText").visible)
        }

        function test_monthPickerStepsAndStops() {
            const frame = makeFrame()
            const screen = screenOf(frame)
            const newer = findChild(screen, "newerMonthButton")
            const older = findChild(screen, "olderMonthButton")
            verify(!newer.enabled)
            click(newer)
            compare(App.monthIdx, 0)
            click(older)
            compare(App.monthIdx, 1)
            compare(screen.list.count, 0)
            verify(newer.enabled)
            click(newer)
            compare(App.monthIdx, 0)
            compare(screen.list.count, 3)
        }

        function focused() {
            return root.Window.activeFocusItem
        }

        // The keyboard on one card: open, close, ask, step back.
        function test_cardKeys_data() {
            return [
                { tag: "Return opens", keys: [Qt.Key_Return], expanded: true, focus: "transactionCard" },
                { tag: "keypad Enter opens", keys: [Qt.Key_Enter], expanded: true, focus: "transactionCard" },
                { tag: "Space opens", keys: [Qt.Key_Space], expanded: true, focus: "transactionCard" },
                { tag: "Return again closes", keys: [Qt.Key_Return, Qt.Key_Return], expanded: false, focus: "transactionCard" },
                { tag: "Esc closes", keys: [Qt.Key_Return, Qt.Key_Escape], expanded: false, focus: "transactionCard" },
                { tag: "Delete asks", keys: [Qt.Key_Delete], expanded: true, confirm: true, focus: "confirmDeleteButton" },
                { tag: "Esc takes the question back", keys: [Qt.Key_Delete, Qt.Key_Escape], expanded: true, focus: "transactionCard" },
                { tag: "Esc from a button closes", keys: [Qt.Key_Return, Qt.Key_Tab, Qt.Key_Escape], expanded: false, focus: "transactionCard" },
                { tag: "Tab on an open card reaches Edit", keys: [Qt.Key_Return, Qt.Key_Tab], expanded: true, focus: "editButton" },
            ]
        }

        function test_cardKeys(data) {
            const frame = makeFrame()
            const screen = screenOf(frame)
            const card = cardAt(screen, 1).card
            verify(card.activeFocusOnTab === false, "only the current card is a Tab stop")
            cardAt(screen, 0).card.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Down)
            compare(focused(), card)
            verify(findChild(card, "focusRing").visible)
            for (const key of data.keys)
                keyClick(key)
            compare(card.expanded, data.expanded)
            compare(card.confirmDelete, data.confirm === true)
            compare(focused().objectName, data.focus)
            if (data.focus !== "transactionCard")
                verify(findChild(focused(), "focusRing").visible, "the focused button shows its ring")
            verify(card.hasFocusWithin(), "focus stays in the card")
            compare(ItemsFixture.ids(2), [11, 12, 13], "nothing is deleted")
        }

        function test_deleteAndEditByKeyboard() {
            createTemporaryObject(enterPressesComponent, root)
            const frame = makeFrame()
            const screen = screenOf(frame)
            cardAt(screen, 0).card.forceActiveFocus(Qt.TabFocusReason)
            // Delete asks; Enter on the focused "Delete" answers.
            keyClick(Qt.Key_Delete)
            keyClick(Qt.Key_Return)
            compare(ItemsFixture.ids(2), [12, 13])
            verify(ItemsFixture.fileText(2).indexOf("Groceries") < 0)
            // Focus goes on to the card now in the deleted one's place.
            tryVerify(() => focused() && focused().objectName === "transactionCard"
                      && focused().description === "Cinema", 2000, "focus on the next card")

            // Enter opens it, Tab reaches Edit, Enter edits.
            const card = focused()
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Tab)
            compare(focused().objectName, "editButton")
            verify(findChild(focused(), "focusRing").visible, "the button shows its ring")
            keyClick(Qt.Key_Return)
            const page = formOf(frame)
            tryCompare(page, "opened", true)
            compare(findChild(page, "formTitle").text, "Edit Expense")
            keyClick(Qt.Key_Escape)
            tryCompare(page, "opened", false)
            tryVerify(() => focused() && focused().objectName === "editButton", 2000, "focus back on Edit")
            verify(findChild(focused(), "focusRing").visible, "Edit shows its ring again")
            verify(card.hasFocusWithin())
            // Delete from there asks, the answer in focus and marked.
            keyClick(Qt.Key_Delete)
            compare(focused().objectName, "confirmDeleteButton")
            verify(findChild(focused(), "focusRing").visible)
            compare(ItemsFixture.ids(2), [12, 13])
        }

        // A month with more cards than the window holds: Tab and Down step through them in
        // row order, each brought into view, and Tab goes on past the last.
        function test_focusWalksTheListInView() {
            TestHarness.freshStart({ onboardingDone: true, folder: "new" })
            const many = []
            for (let i = 0; i < 30; ++i)
                many.push({ id: 100 + i, type: "Essential", category: "Food", description: "Shop " + i,
                            amount: 10 + i, month: 0 })
            ItemsFixture.addItems(2, many)
            App.setPage("expense")
            const frame = createTemporaryObject(frameComponent, root, { width: root.width, height: root.height })
            waitForRendering(frame)
            const screen = screenOf(frame)
            const list = screen.list
            compare(list.count, 30)
            cardAt(screen, 0).card.forceActiveFocus(Qt.TabFocusReason)
            for (let row = 1; row < 30; ++row) {
                keyClick(row % 2 ? Qt.Key_Tab : Qt.Key_Down)
                const card = focused()
                verify(card && card.objectName === "transactionCard", "row " + row + " has a card focused")
                compare(card.description, "Shop " + row)
                const top = card.mapToItem(list, 0, 0).y
                verify(top >= 0 && top + card.height <= list.height - list.bottomMargin,
                       "row " + row + " in view at " + top)
            }
            // Down stops at the last card; Tab leaves the list.
            keyClick(Qt.Key_Down)
            compare(focused().description, "Shop 29")
            keyClick(Qt.Key_Tab)
            verify(!screen.inCard(focused()), "Tab left the cards for " + focused())
            // Shift+Tab comes back to the card left last, then walks up.
            keyClick(Qt.Key_Backtab)
            compare(focused().description, "Shop 29")
            keyClick(Qt.Key_Backtab)
            compare(focused().description, "Shop 28")
            keyClick(Qt.Key_Up)
            compare(focused().description, "Shop 27")
        }

        // Before the first card comes the page's header, in view again.
        function test_backtabFromTheFirstCardReachesTheHeader() {
            const frame = makeFrame()
            const screen = screenOf(frame)
            cardAt(screen, 0).card.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Backtab)
            compare(focused().objectName, "totalText")
            keyClick(Qt.Key_Tab)
            compare(focused().description, "Groceries")
        }

        function test_cardReadsItself() {
            const frame = makeFrame()
            const card = cardAt(screenOf(frame), 2).card
            compare(card.Accessible.role, Accessible.Button)
            compare(card.Accessible.name, "Rent, Flat, \u20B9900")
        }
    }
}
