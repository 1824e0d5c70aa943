import QtQuick
import Pennaro

// The base of the named text styles. The typeface is the application font set at start-up, so
// no style names a family.
//   color: Theme.textDark
Text {
    color: Theme.textDark
}
