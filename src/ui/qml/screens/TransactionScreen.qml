import QtQuick

// This page's content is built separately; until then the frame shows its title above it.
Item {
    id: root

    // "networth", "income" or "expense"
    property int kind
}
