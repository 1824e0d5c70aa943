import QtQuick
import Pennaro

// Page and dialog headings.
//   font.pixelSize: 18, font.weight: Font.Bold, color: Theme.textDark
PnoText {
    font.pixelSize: 18
    font.weight: Font.Bold
}
