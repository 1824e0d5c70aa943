import QtQuick
import Pennaro

// The large figures a card is about: balances, totals, percentages.
//   font.pixelSize: 28, font.weight: Font.ExtraBold, color: Theme.textDark
PnoText {
    font.pixelSize: 28
    font.weight: Font.ExtraBold
}
