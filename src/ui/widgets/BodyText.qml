import QtQuick
import Pennaro

// Running text and list values at the normal size.
//   font.pixelSize: 14, color: Theme.textDark
PnoText {
    font.pixelSize: 14
}
