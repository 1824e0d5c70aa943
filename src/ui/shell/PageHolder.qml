import QtQuick

// Holds one page's screen in a focus scope of its own, so a screen made ahead and kept
// hidden takes no focus, keys or Tab stops from the shown one.
FocusScope {
    property int page: -1
    property Item screen: null

    anchors.fill: parent
    visible: false
}
