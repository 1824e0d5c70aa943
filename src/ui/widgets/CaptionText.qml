import QtQuick
import Pennaro

// Small print: notes under figures, axis and legend labels, overlines.
//   font.pixelSize: 11, color: Theme.textLight
PnoText {
    font.pixelSize: 11
    color: Theme.textLight
}
