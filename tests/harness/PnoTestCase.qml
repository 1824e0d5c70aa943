import QtQuick
import QtTest
import PennaroTest

// The test case of every Qt Quick test here: from its start, any warning fails the test
// function that raised it; one a test expects is declared with ignoreWarning().
TestCase {
    onRunningChanged: {
        if (running)
            WarningGate.watch()
    }
}
