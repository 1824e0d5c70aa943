import QtQuick
import Pennaro

// Secondary lines: descriptions, field help, dates beside a title.
//   font.pixelSize: 12, color: Theme.textGrey
PnoText {
    font.pixelSize: 12
    color: Theme.textGrey
}
