import QtQuick
import Pennaro

// Names of cards, rows and sections.
//   font.pixelSize: 14, font.weight: Font.Bold, color: Theme.textDark
PnoText {
    font.pixelSize: 14
    font.weight: Font.Bold
}
