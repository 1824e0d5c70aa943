/*
 * Builds the two fixed palettes, converts the appearance choice to and from its preference text,
 * and does the WCAG luminance and contrast arithmetic. Each palette is built once, on first use,
 * in a function-local static, and later calls return the same reference. tone maps a light status
 * colour to its dark counterpart by comparing exact ARGB values with the light palette's four
 * status members, so only colours equal to one of them change.
 */
#include "theme_colors.h"

#include "app_constants.h"

#include <algorithm>
#include <cmath>

namespace pno::theme {

namespace {

// Takes ARGB values with alpha in the top byte, as QColor::fromRgba reads them.
QColor rgb(QRgb value) {
    return QColor::fromRgba(value);
}

double linearChannel(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The page, divider, status and blue-grey entries come from the shared constants, so they equal
// what FixedColors hands the view models and tone can match them.
Palette makeLight() {
    Palette p;
    p.pageBackground = rgb(kColorPageBackground);
    p.card = rgb(0xFFFFFFFF);
    p.textDark = rgb(0xFF263238);
    p.textGrey = rgb(0xFF607D8B);
    p.textLight = rgb(0xFF90A4AE);
    p.border = rgb(0xFFE0E6E8);
    p.divider = rgb(kColorDivider);
    p.outline = rgb(0xFFCFD8DC);
    p.outlineHover = rgb(0xFFB0BEC5);
    p.subtleFill = rgb(0xFFF5F7FA);
    p.hoverFill = rgb(0xFFF5F7F8);
    p.insetFill = rgb(0xFFF5F8F9);
    p.pressedCard = rgb(0xFFF7F9FA);
    p.disabledFill = rgb(0xFFE3E8EA);
    p.negativeTint = rgb(0xFFFFEBEE);
    p.negativeTintHover = rgb(0xFFFFDDE0);
    p.negativeTintPressed = rgb(0xFFFFCDD2);
    p.negativeText = rgb(0xFFB71C1C);
    p.infoTint = rgb(0xFFE3F2FD);
    p.infoText = rgb(0xFF0D47A1);
    p.warningTint = rgb(0xFFFFF3E0);
    p.warningStrong = rgb(0xFFE65100);
    p.warningText = rgb(0xFF5D4037);
    p.positive = rgb(kColorPositive);
    p.negative = rgb(kColorNegative);
    p.warning = rgb(kColorWarning);
    p.neutral = rgb(kColorNeutral);
    p.blueGrey = rgb(kColorBlueGrey);
    p.labelText = rgb(kColorBlueGrey);
    p.chartGrid = rgb(0xFFECEFF1);
    p.chartAxisText = rgb(0xFF90A4AE);
    p.chartIndicator = rgb(0xFFCFD8DC);
    p.tooltip = rgb(0xFFFFFFFF);
    p.scrim = rgb(0x99303030); // Material's own light veil
    p.shadowFaint = rgb(0x08000000);
    p.shadowSoft = rgb(0x0F000000);
    p.shadow = rgb(0x12000000);
    p.shadowMedium = rgb(0x14000000);
    p.shadowInk = rgb(0x14263238);
    p.shadowStrong = rgb(0x33000000);
    return p;
}

// Blue-grey surfaces a step apart, so cards stand off the page without shadows; text and
// statuses are the lighter tones of the same hues, each at least 4.5:1 on cards and page.
Palette makeDark() {
    Palette p;
    p.pageBackground = rgb(0xFF121619);
    p.card = rgb(0xFF1E2428);
    p.textDark = rgb(0xFFE6ECEF);
    p.textGrey = rgb(0xFFA3B4BD);
    p.textLight = rgb(0xFF8FA2AB);
    p.border = rgb(0xFF2F383D);
    p.divider = rgb(0xFF2F383D);
    p.outline = rgb(0xFF4A565C);
    p.outlineHover = rgb(0xFF66757C);
    p.subtleFill = rgb(0xFF262D31);
    p.hoverFill = rgb(0xFF283034);
    p.insetFill = rgb(0xFF181D20);
    p.pressedCard = rgb(0xFF252C30);
    p.disabledFill = rgb(0xFF323A3F);
    p.negativeTint = rgb(0xFF3A1F22);
    p.negativeTintHover = rgb(0xFF45252A);
    p.negativeTintPressed = rgb(0xFF522B30);
    p.negativeText = rgb(0xFFFF9E9E);
    p.infoTint = rgb(0xFF0F2A40);
    p.infoText = rgb(0xFF90CAF9);
    p.warningTint = rgb(0xFF3A2A14);
    p.warningStrong = rgb(0xFFFFB74D);
    p.warningText = rgb(0xFFFFCC80);
    p.positive = rgb(0xFF4DB6AC);
    p.negative = rgb(0xFFFF8A80);
    p.warning = rgb(0xFFFFB74D);
    p.neutral = rgb(0xFF4FC3F7);
    // The same constant as in the light set.
    p.blueGrey = rgb(kColorBlueGrey);
    p.labelText = rgb(0xFFA3B4BD);
    p.chartGrid = rgb(0xFF2C3439);
    p.chartAxisText = rgb(0xFF8FA2AB);
    p.chartIndicator = rgb(0xFF4A565C);
    p.tooltip = rgb(0xFF2A3236);
    p.scrim = rgb(0x99000000); // Material's dark veil is light grey, which washes a dark page out
    p.shadowFaint = rgb(0x18000000);
    p.shadowSoft = rgb(0x26000000);
    p.shadow = rgb(0x30000000);
    p.shadowMedium = rgb(0x38000000);
    p.shadowInk = rgb(0x38000000);
    p.shadowStrong = rgb(0x66000000);
    return p;
}

} // namespace

// System breaks out to the shared return, so any value outside the three cases also maps to
// "system".
QString appearanceKey(Appearance appearance) {
    switch (appearance) {
    case Appearance::Light:
        return QStringLiteral("light");
    case Appearance::Dark:
        return QStringLiteral("dark");
    case Appearance::System:
        break;
    }
    return QStringLiteral("system");
}

// Tries each choice's key in turn with an exact comparison, so "Dark" or " dark" give nothing.
std::optional<Appearance> appearanceFromKey(const QString& key) {
    for (const Appearance a : {Appearance::System, Appearance::Light, Appearance::Dark})
        if (key == appearanceKey(a))
            return a;
    return std::nullopt;
}

// Converted with toRgb first, so colours held in other specs are measured by their RGB; the
// weights are the Rec. 709 coefficients. White gives 1, black 0.
double relativeLuminance(const QColor& color) {
    const QColor c = color.toRgb();
    return 0.2126 * linearChannel(c.redF()) + 0.7152 * linearChannel(c.greenF()) +
           0.0722 * linearChannel(c.blueF());
}

// The larger luminance always goes on top, so argument order does not matter. Example: white and
// black give (1 + 0.05) / (0 + 0.05) = 21.
double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Example: a window colour of 0x808080 has lightness 128/255, about 0.502, so it counts as light.
bool isDarkWindow(const QColor& windowColor) {
    return windowColor.toHsl().lightnessF() < 0.5;
}

// Only System consults the desktop colour; the explicit choices ignore it.
bool useDark(Appearance appearance, const QColor& systemWindowColor) {
    switch (appearance) {
    case Appearance::Light:
        return false;
    case Appearance::Dark:
        return true;
    case Appearance::System:
        break;
    }
    return isDarkWindow(systemWindowColor);
}

// Built on the first call; the returned reference stays valid for the rest of the run.
const Palette& lightPalette() {
    static const Palette palette = makeLight();
    return palette;
}

const Palette& darkPalette() {
    static const Palette palette = makeDark();
    return palette;
}

const Palette& paletteFor(bool dark) {
    return dark ? darkPalette() : lightPalette();
}

// In the light look the colour is returned as given. In the dark look its ARGB is compared with
// the light set's four statuses and the matching dark member is returned; any other colour,
// including a status with a different alpha, passes through.
QColor tone(const QColor& color, bool dark) {
    if (!dark)
        return color;
    const Palette& light = lightPalette();
    const Palette& shade = darkPalette();
    const QRgb value = color.rgba();
    // Member pointers let one loop read the same field from both palettes.
    for (const auto member :
         {&Palette::positive, &Palette::negative, &Palette::warning, &Palette::neutral})
        if ((light.*member).rgba() == value)
            return shade.*member;
    return color;
}

} // namespace pno::theme
