import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Pennaro
import PennaroTest

// The look follows Settings' "Appearance" and, on System, the desktop; what is drawn is
// measured: the window's background and a card's text against the card.
PnoTestCase {
    id: testCase

    name: "Theme"
    when: windowShown

    readonly property color lightDesktop: "#efefef"
    readonly property color darkDesktop: "#2b2b2b"

    Component {
        id: windowComponent

        Main {
            width: 1000
            height: 700
        }
    }

    // The whole window on the settings page, from a fresh run with this remembered look.
    function openSettings(appearance) {
        TestHarness.freshStart({ onboardingDone: true, folder: "new", appearance: appearance })
        const window = createTemporaryObject(windowComponent, testCase)
        verify(window)
        App.setPage("settings")
        tryVerify(() => findChild(window.contentItem, "aboutCard") !== null)
        waitForRendering(window.contentItem)
        return window
    }

    function isDark(c) {
        return ThemeMode.contrast(c, "white") > ThemeMode.contrast(c, "black")
    }

    // The card's text and its contrast on the card, as drawn. Colours are kept as text: a
    // colour read from a property follows the property.
    function cardText(window) {
        const card = findChild(window.contentItem, "aboutCard")
        const text = findChild(card, "versionText")
        verify(text)
        return { color: text.color.toString(), card: card.background.color.toString(),
                 contrast: ThemeMode.contrast(text.color, card.background.color) }
    }

    function pick(window, name) {
        const pill = findChild(window.contentItem, "rangePill_" + name)
        verify(pill)
        mouseClick(pill)
    }

    function test_switchingChangesWhatIsDrawn() {
        const window = openSettings("light")
        const lightBackground = window.color.toString()
        const lightText = cardText(window)
        verify(!isDark(lightBackground))
        verify(!isDark(lightText.card))
        compare(findChild(window.contentItem, "appearanceChoice").current, 1)

        pick(window, "Dark")
        compare(TestHarness.preference("pno_appearance"), "dark")
        compare(findChild(window.contentItem, "appearanceChoice").current, 2)
        verify(Qt.colorEqual(window.color, lightBackground) === false)
        verify(isDark(window.color))
        compare(window.Material.theme, Material.Dark)
        const darkText = cardText(window)
        verify(!Qt.colorEqual(darkText.color, lightText.color))
        verify(isDark(darkText.card))
        verify(!isDark(darkText.color))
        verify(darkText.contrast >= 4.5, "contrast " + darkText.contrast)

        pick(window, "Light")
        compare(TestHarness.preference("pno_appearance"), "light")
        verify(Qt.colorEqual(window.color, lightBackground))
        verify(Qt.colorEqual(cardText(window).color, lightText.color))
        compare(window.Material.theme, Material.Light)
    }

    function test_followsTheDesktop_data() {
        return [
            { tag: "system, light desktop", appearance: "system", desktop: lightDesktop, dark: false },
            { tag: "system, dark desktop", appearance: "system", desktop: darkDesktop, dark: true },
            { tag: "light, dark desktop", appearance: "light", desktop: darkDesktop, dark: false },
            { tag: "dark, light desktop", appearance: "dark", desktop: lightDesktop, dark: true },
            { tag: "unknown choice reads as system", appearance: "sepia", desktop: darkDesktop, dark: true }
        ]
    }

    function test_followsTheDesktop(data) {
        const window = openSettings(data.appearance)
        TestHarness.setDesktopWindowColor(data.desktop)
        compare(ThemeMode.dark, data.dark)
        compare(isDark(window.color), data.dark)
        const text = cardText(window)
        compare(isDark(text.card), data.dark)
        verify(data.dark ? text.contrast >= 4.5 : text.contrast > 1, "contrast " + text.contrast)
    }

    // On System, a change of the desktop's scheme while running changes the look at once;
    // a fixed choice stays.
    function test_desktopChangeWhileRunning_data() {
        return [
            { tag: "system", appearance: "system", before: false, after: true },
            { tag: "light", appearance: "light", before: false, after: false },
            { tag: "dark", appearance: "dark", before: true, after: true }
        ]
    }

    function test_desktopChangeWhileRunning(data) {
        const window = openSettings(data.appearance)
        TestHarness.setDesktopWindowColor(lightDesktop)
        compare(isDark(window.color), data.before)
        TestHarness.setDesktopWindowColor(darkDesktop)
        compare(isDark(window.color), data.after)
        compare(isDark(cardText(window).card), data.after)
        TestHarness.setDesktopWindowColor(lightDesktop)
        compare(isDark(window.color), data.before)
    }
}
