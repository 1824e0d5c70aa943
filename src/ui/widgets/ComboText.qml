import QtQuick
import QtQuick.Controls.Material
import QtQuick.Templates as T

// The text inside a drop-down list, as the style draws it, but named: assistive tools list
// it apart from the box, so without a name of its own it would be read as an unnamed field.
//   box: the ComboBox it shows; name: what it is read as (the box's label)
T.TextField {
    id: root

    required property ComboBox box
    property string name

    padding: 6
    leftPadding: root.box.mirrored ? 0 : 12
    rightPadding: root.box.mirrored ? 12 : 0
    text: root.box.displayText
    enabled: false
    autoScroll: false
    readOnly: true
    color: root.box.enabled ? root.box.Material.foreground : root.box.Material.hintTextColor
    verticalAlignment: Text.AlignVCenter
    Accessible.name: root.name
}
