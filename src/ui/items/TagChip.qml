import QtQuick
import Pennaro

// The net-worth page's tag chip: looks and behaves as a filter chip.
Chip {}
