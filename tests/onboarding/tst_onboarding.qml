import QtQuick
import QtTest
import Pennaro
import PennaroTest

PnoTestCase {
    id: testCase

    name: "Onboarding"
    width: 900
    height: 760
    when: windowShown
    // TestCase hides itself; the screens under test must be visible to take clicks and keys.
    visible: true

    Component {
        id: screenComponent

        OnboardingScreen {}
    }
    Component {
        id: shellComponent

        AppShell {}
    }
    Component {
        id: spyComponent

        SignalSpy {
            signalName: "done"
        }
    }

    // The screen on its own, with a spy on its done signal.
    function makeScreen() {
        const screen = createTemporaryObject(screenComponent, testCase, {
            width: testCase.width,
            height: testCase.height
        })
        verify(screen)
        const spy = createTemporaryObject(spyComponent, testCase, { target: screen })
        return { screen: screen, spy: spy, pager: findChild(screen, "slidePager"),
                 skip: findChild(screen, "skipButton"), next: findChild(screen, "nextButton") }
    }

    function settle(pager) {
        tryCompare(pager, "moving", false)
        tryCompare(pager, "contentX", pager.currentIndex * pager.width)
    }

    function goToLast(s) {
        for (let i = 0; i < 4; ++i)
            mouseClick(s.next)
        compare(s.screen.currentIndex, 4)
        settle(s.pager)
    }

    function test_skipOnFirstSlideEndsAndIsRemembered() {
        TestHarness.freshStart({})
        const shell = createTemporaryObject(shellComponent, testCase,
                                            { width: testCase.width, height: testCase.height })
        compare(shell.mode, "slides")
        const screen = findChild(shell, "onboardingScreen")
        compare(screen.currentIndex, 0)
        const skip = findChild(screen, "skipButton")
        verify(skip.visible)

        mouseClick(skip)

        compare(shell.mode, "setup")
        verify(TestHarness.onboardingStored())
        tryVerify(() => !findChild(shell, "onboardingScreen"))
    }

    function test_nextWalksToGetStarted() {
        const s = makeScreen()
        for (let i = 0; i < 4; ++i) {
            compare(s.screen.currentIndex, i)
            verify(s.skip.visible, "Skip on slide " + (i + 1))
            compare(s.next.text, "Next")
            mouseClick(s.next)
        }
        compare(s.screen.currentIndex, 4)
        verify(!s.skip.visible)
        compare(s.next.text, "Get Started")
        compare(s.spy.count, 0)
        settle(s.pager)

        mouseClick(s.next)
        compare(s.spy.count, 1)
        // A second press on the way out does not end it twice.
        mouseClick(s.next)
        compare(s.spy.count, 1)
    }

    function test_nextAnimatesThePageTurn() {
        const s = makeScreen()
        mouseClick(s.next)
        compare(s.screen.currentIndex, 1)
        // The view starts from where it was and slides over, rather than jumping.
        verify(s.pager.contentX < s.pager.width, "contentX " + s.pager.contentX)
        settle(s.pager)
        compare(s.pager.contentX, s.pager.width)
    }

    function test_swipeBackFromLastBringsBackSkipAndNext() {
        const s = makeScreen()
        goToLast(s)
        verify(!s.skip.visible)

        mouseDrag(s.pager, s.pager.width * 0.2, s.pager.height / 2, s.pager.width * 0.6, 0)
        tryCompare(s.screen, "currentIndex", 3)
        settle(s.pager)

        verify(s.skip.visible)
        compare(s.next.text, "Next")
        compare(s.spy.count, 0)
        mouseClick(s.next)
        compare(s.screen.currentIndex, 4)
        compare(s.spy.count, 0)
    }

    function test_swipeForwardFollowsTheCurrentSlide() {
        const s = makeScreen()
        mouseDrag(s.pager, s.pager.width * 0.8, s.pager.height / 2, -s.pager.width * 0.6, 0)
        tryCompare(s.screen, "currentIndex", 1)
        settle(s.pager)
        verify(s.skip.visible)
        compare(s.next.text, "Next")
    }

    function test_skipOnAMiddleSlideEnds() {
        const s = makeScreen()
        mouseClick(s.next)
        mouseClick(s.next)
        mouseClick(s.skip)
        compare(s.spy.count, 1)
    }

    function test_indicatorsFollowTheSlide() {
        const s = makeScreen()
        mouseClick(s.next)
        mouseClick(s.next)
        for (let i = 0; i < 5; ++i) {
            const bar = findChild(s.screen, "indicator_" + i)
            verify(bar, "indicator " + i)
            tryCompare(bar, "width", i === 2 ? 22 : 7)
            tryCompare(bar, "color", Qt.color(i === 2 ? "#546E7A" : "#CFD8DC"))
            compare(bar.height, 7)
        }
    }

    function test_arrowKeysTurnPages() {
        const s = makeScreen()
        s.pager.forceActiveFocus()
        keyClick(Qt.Key_Right)
        compare(s.screen.currentIndex, 1)
        keyClick(Qt.Key_Left)
        compare(s.screen.currentIndex, 0)
    }

    function test_enterAndReturnPressFocusedButtons_data() {
        return [
            { tag: "Return", key: Qt.Key_Return },
            { tag: "Enter", key: Qt.Key_Enter }
        ]
    }

    function test_enterAndReturnPressFocusedButtons(data) {
        const s = makeScreen()
        s.next.forceActiveFocus(Qt.TabFocusReason)
        for (let i = 1; i < 5; ++i) {
            keyClick(data.key)
            compare(s.screen.currentIndex, i)
            compare(s.spy.count, 0)
        }
        settle(s.pager)
        compare(s.next.text, "Get Started")
        keyClick(data.key)
        compare(s.spy.count, 1)

        const again = makeScreen()
        again.skip.forceActiveFocus(Qt.TabFocusReason)
        keyClick(data.key)
        compare(again.spy.count, 1)
        compare(again.screen.currentIndex, 0)
    }

    function test_slideTexts_data() {
        return [
            { tag: "welcome", index: 0, title: "Your complete\nfinancial picture",
              body: "Track net worth, income, expenses, goals, and emergency funds \u2014 all in one private, offline app." },
            { tag: "net worth", index: 1, title: "Net Worth\nat a glance",
              body: "Log every asset and liability by category. Copy last month's entries in one tap and update what changed." },
            { tag: "cash flow", index: 2, title: "Monitor your\ncash flow",
              body: "Categorise income and expenses. Get instant summaries and see your savings rate at a glance." },
            { tag: "goals", index: 3, title: "Set financial\ngoals",
              body: "Link net worth items to a goal and watch progress auto-compute as your assets grow \u2014 no manual updates needed." },
            { tag: "emergency fund", index: 4, title: "Build your\nsafety net",
              body: "Dedicate fund entries as Emergency Fund and always know exactly how many months of expenses you have covered." }
        ]
    }

    function test_slideTexts(data) {
        const s = makeScreen()
        for (let i = 0; i < data.index; ++i)
            mouseClick(s.next)
        settle(s.pager)
        const slide = s.pager.itemAtIndex(data.index)
        verify(slide)
        compare(findChild(slide, "slideTitle").text, data.title)
        compare(findChild(slide, "slideBody").text, data.body)
    }
}
