#pragma once

// The light and dark colour sets and the arithmetic that picks and checks them. No QML here:
// ThemeMode hands the chosen set to Theme.qml.

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pno::theme {

// The user's choice in Settings: follow the desktop, or always light or dark.
enum class Appearance { System = 0, Light = 1, Dark = 2 };

// The preference text of a choice ("system", "light", "dark") and back; unknown text gives
// nothing, so a damaged preference falls back to following the desktop.
[[nodiscard]] QString appearanceKey(Appearance appearance);
[[nodiscard]] std::optional<Appearance> appearanceFromKey(const QString& key);

// WCAG 2 relative luminance (0 black .. 1 white) of the colour's RGB, alpha ignored.
[[nodiscard]] double relativeLuminance(const QColor& color);
// WCAG 2 contrast ratio, 1 (same) to 21 (black on white); the order does not matter.
[[nodiscard]] double contrastRatio(const QColor& a, const QColor& b);
// WCAG AA for body text.
inline constexpr double kMinTextContrast = 4.5;

// A desktop is dark when its window colour is more dark than light (HSL lightness below half):
// Qt 6.4 has no colour-scheme call, and every platform theme paints windows in its scheme.
[[nodiscard]] bool isDarkWindow(const QColor& windowColor);
// Whether the dark set is drawn for this choice on a desktop with that window colour.
[[nodiscard]] bool useDark(Appearance appearance, const QColor& systemWindowColor);

// Every colour Theme.qml draws with, in one of the two looks. The accent is not here: it stays
// the user's in both.
struct Palette {
    Q_GADGET
    QML_VALUE_TYPE(themePalette)
    Q_PROPERTY(QColor pageBackground MEMBER pageBackground CONSTANT)
    Q_PROPERTY(QColor card MEMBER card CONSTANT)
    Q_PROPERTY(QColor textDark MEMBER textDark CONSTANT)
    Q_PROPERTY(QColor textGrey MEMBER textGrey CONSTANT)
    Q_PROPERTY(QColor textLight MEMBER textLight CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(QColor divider MEMBER divider CONSTANT)
    Q_PROPERTY(QColor outline MEMBER outline CONSTANT)
    Q_PROPERTY(QColor outlineHover MEMBER outlineHover CONSTANT)
    Q_PROPERTY(QColor subtleFill MEMBER subtleFill CONSTANT)
    Q_PROPERTY(QColor hoverFill MEMBER hoverFill CONSTANT)
    Q_PROPERTY(QColor insetFill MEMBER insetFill CONSTANT)
    Q_PROPERTY(QColor pressedCard MEMBER pressedCard CONSTANT)
    Q_PROPERTY(QColor disabledFill MEMBER disabledFill CONSTANT)
    Q_PROPERTY(QColor negativeTint MEMBER negativeTint CONSTANT)
    Q_PROPERTY(QColor negativeTintHover MEMBER negativeTintHover CONSTANT)
    Q_PROPERTY(QColor negativeTintPressed MEMBER negativeTintPressed CONSTANT)
    Q_PROPERTY(QColor negativeText MEMBER negativeText CONSTANT)
    Q_PROPERTY(QColor infoTint MEMBER infoTint CONSTANT)
    Q_PROPERTY(QColor infoText MEMBER infoText CONSTANT)
    Q_PROPERTY(QColor warningTint MEMBER warningTint CONSTANT)
    Q_PROPERTY(QColor warningStrong MEMBER warningStrong CONSTANT)
    Q_PROPERTY(QColor warningText MEMBER warningText CONSTANT)
    Q_PROPERTY(QColor positive MEMBER positive CONSTANT)
    Q_PROPERTY(QColor negative MEMBER negative CONSTANT)
    Q_PROPERTY(QColor warning MEMBER warning CONSTANT)
    Q_PROPERTY(QColor neutral MEMBER neutral CONSTANT)
    Q_PROPERTY(QColor blueGrey MEMBER blueGrey CONSTANT)
    Q_PROPERTY(QColor labelText MEMBER labelText CONSTANT)
    Q_PROPERTY(QColor chartGrid MEMBER chartGrid CONSTANT)
    Q_PROPERTY(QColor chartAxisText MEMBER chartAxisText CONSTANT)
    Q_PROPERTY(QColor chartIndicator MEMBER chartIndicator CONSTANT)
    Q_PROPERTY(QColor tooltip MEMBER tooltip CONSTANT)
    Q_PROPERTY(QColor scrim MEMBER scrim CONSTANT)
    Q_PROPERTY(QColor shadowFaint MEMBER shadowFaint CONSTANT)
    Q_PROPERTY(QColor shadowSoft MEMBER shadowSoft CONSTANT)
    Q_PROPERTY(QColor shadow MEMBER shadow CONSTANT)
    Q_PROPERTY(QColor shadowMedium MEMBER shadowMedium CONSTANT)
    Q_PROPERTY(QColor shadowInk MEMBER shadowInk CONSTANT)
    Q_PROPERTY(QColor shadowStrong MEMBER shadowStrong CONSTANT)
public:
    QColor pageBackground;
    QColor card;
    QColor textDark;  // body text and headings
    QColor textGrey;  // secondary lines
    QColor textLight; // hints, axis labels
    QColor border;
    QColor divider;
    QColor outline;
    QColor outlineHover;
    QColor subtleFill;
    QColor hoverFill;
    QColor insetFill;
    QColor pressedCard;
    QColor disabledFill;
    QColor negativeTint;
    QColor negativeTintHover;
    QColor negativeTintPressed;
    QColor negativeText;
    QColor infoTint;
    QColor infoText;
    QColor warningTint;
    QColor warningStrong;
    QColor warningText;
    // The statuses: a non-negative or reached figure, a negative one or an error, a warning
    // level, neutral progress.
    QColor positive;
    QColor negative;
    QColor warning;
    QColor neutral;
    QColor blueGrey;  // fills under white text: hero circles, the selected pill
    QColor labelText; // category labels and month arrows, blue grey where it can be
    QColor chartGrid;
    QColor chartAxisText;
    QColor chartIndicator;
    QColor tooltip;
    QColor scrim; // the veil behind modal popups
    // Drop shadows, faintest first; a dark page needs darker ones to show them at all.
    QColor shadowFaint;
    QColor shadowSoft;
    QColor shadow;
    QColor shadowMedium;
    QColor shadowInk;
    QColor shadowStrong;

    bool operator==(const Palette&) const = default;
};

[[nodiscard]] const Palette& lightPalette();
[[nodiscard]] const Palette& darkPalette();
[[nodiscard]] const Palette& paletteFor(bool dark);

// A status colour as a view model states it (the light set's), in the set drawn now: the view
// models know nothing of the look, so their statuses are translated where they are shown.
// Other colours (the accent, chart series) come back unchanged.
[[nodiscard]] QColor tone(const QColor& color, bool dark);

} // namespace pno::theme
