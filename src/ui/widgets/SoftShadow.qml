pragma ComponentBehavior: Bound
import QtQuick
import Pennaro

// A soft shadow or glow around a rounded shape the size of this item: rounded rectangles a
// pixel apart whose alphas add up to a blurred edge. Plain rectangles need no effect module
// or shader at start-up and look the same on every renderer.
Item {
    id: root

    // The corner radius of the shape the shadow surrounds.
    property real cornerRadius: 0
    // Its alpha is the shadow's full strength.
    property color color: "black"
    // Where the shadow is at half strength, in pixels out from the shape's edge.
    property real center: 0
    // How soft the edge is: the spread of the blur, in pixels.
    property real blur: 4
    // How far inside the shape the layers begin; needed where the shape is offset from what
    // casts the shadow, so the shadow shows under its edge.
    property int inset: 0

    readonly property int layers: Math.max(1, Math.ceil(root.inset + root.center + 3 * root.blur))

    // The blurred edge's strength d pixels out, 0..1 (a Gaussian's tail).
    function strength(d: real): real {
        const x = (d - root.center) / (root.blur * Math.SQRT2);
        // erfc by Abramowitz and Stegun 7.1.26; far within the precision of 8-bit colour.
        const t = 1 / (1 + 0.3275911 * Math.abs(x));
        const poly = t * (0.254829592 + t * (-0.284496736 + t * (1.421413741 + t * (-1.453152027 + t * 1.061405429))));
        const erfcAbs = poly * Math.exp(-x * x);
        return 0.5 * (x >= 0 ? erfcAbs : 2 - erfcAbs);
    }

    // Layer i covers everything up to its outer edge, so a pixel between the edges of layers
    // i - 1 and i shows layers i and beyond; each layer's alpha makes that total come out.
    function layerAlpha(i: int): real {
        const peak = root.color.a;
        const here = peak * root.strength(i + 0.5 - root.inset);
        const beyond = i + 1 < root.layers ? peak * root.strength(i + 1.5 - root.inset) : 0;
        return beyond >= 1 ? 0 : Math.max(0, 1 - (1 - here) / (1 - beyond));
    }

    Repeater {
        model: root.layers

        Rectangle {
            required property int index
            readonly property real reach: index + 1 - root.inset

            anchors.fill: parent
            anchors.margins: -reach
            radius: Math.max(0, root.cornerRadius + reach)
            color: Qt.rgba(root.color.r, root.color.g, root.color.b, root.layerAlpha(index))
        }
    }
}
