/*
 * Data-driven Qt tests for the theme helpers: contrast ratios, the choice between the light and
 * dark looks, appearance keys, the contrast of every dark text colour on its surfaces, how the two
 * palettes differ, and how tone maps status colours. Each slot with a _data twin runs once for
 * every row that twin adds, and QFETCH reads that row's columns by name. The slots share no state.
 * Palettes are read by reference from lightPalette() and darkPalette(), and looksDiffer checks
 * that paletteFor hands back those same objects.
 */
#include "theme_colors.h"

#include "app_constants.h"

#include <QTest>

using namespace pno::theme;

class TstThemeColors : public QObject {
    Q_OBJECT

private slots:
    void contrastRatio_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("expected");
        // The extremes of the WCAG ratio, (1 + 0.05) / (0 + 0.05) = 21.
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        // The ratio puts the lighter colour over the darker one, so swapping the arguments gives
        // the same 21.
        QTest::newRow("white on black, order free")
            << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        // Equal luminances give (L + 0.05) / (L + 0.05) = 1, the lowest possible ratio.
        QTest::newRow("same colour") << QColor(0x12, 0x34, 0x56) << QColor(0x12, 0x34, 0x56) << 1.0;
        // The well-known greys either side of the AA line on white.
        QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.542;
        // Together with the row above, this pins the 4.5 AA threshold between two neighbouring
        // greys: 0x76 passes and 0x77 falls short.
        QTest::newRow("#777777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.478;
        QTest::newRow("pure red on white") << QColor(Qt::red) << QColor(Qt::white) << 3.998;
        // A black that is almost fully transparent still scores 21, so only the RGB channels enter
        // the ratio.
        QTest::newRow("alpha ignored") << QColor(0, 0, 0, 10) << QColor(Qt::white) << 21.0;
    }

    void contrastRatio() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, expected);
        // The 0.001 tolerance matches the three decimals of the expected values. On failure the
        // message prints the actual ratio to four places.
        QVERIFY2(std::abs(pno::theme::contrastRatio(a, b) - expected) < 0.001,
                 qPrintable(QString::number(pno::theme::contrastRatio(a, b), 'f', 4)));
    }

    void useDark_data() {
        // Stored as an int and turned back with Appearance(appearance) in useDark.
        QTest::addColumn<int>("appearance");
        QTest::addColumn<QColor>("window");
        QTest::addColumn<bool>("dark");
        const QColor lightDesktop(0xEF, 0xEF, 0xEF); // Qt's own light window
        const QColor darkDesktop(0x30, 0x30, 0x30);
        QTest::newRow("system, light desktop") << int(Appearance::System) << lightDesktop << false;
        QTest::newRow("system, dark desktop") << int(Appearance::System) << darkDesktop << true;
        // This row and the next put the System boundary between grey 127 (dark) and grey 128
        // (light).
        QTest::newRow("system, mid grey just light")
            << int(Appearance::System) << QColor(128, 128, 128) << false;
        QTest::newRow("system, mid grey just dark")
            << int(Appearance::System) << QColor(127, 127, 127) << true;
        // The blue channel here is 0xA1, above mid-grey, and the colour still counts as dark. A
        // single bright channel does not make a window light.
        QTest::newRow("system, saturated dark blue")
            << int(Appearance::System) << QColor(0x0D, 0x47, 0xA1) << true;
        // An explicit Light or Dark choice wins over the desktop's window colour.
        QTest::newRow("light on a dark desktop") << int(Appearance::Light) << darkDesktop << false;
        QTest::newRow("dark on a light desktop") << int(Appearance::Dark) << lightDesktop << true;
    }

    void useDark() {
        QFETCH(int, appearance);
        QFETCH(QColor, window);
        QFETCH(bool, dark);
        QCOMPARE(pno::theme::useDark(Appearance(appearance), window), dark);
    }

    void appearanceKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("appearance"); // -1: not a choice
        QTest::newRow("system") << "system" << int(Appearance::System);
        QTest::newRow("light") << "light" << int(Appearance::Light);
        QTest::newRow("dark") << "dark" << int(Appearance::Dark);
        // Keys are case-sensitive, so only the lower-case form parses.
        QTest::newRow("capitalised") << "Dark" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("other") << "sepia" << -1;
    }

    void appearanceKeys() {
        QFETCH(QString, key);
        QFETCH(int, appearance);
        const auto parsed = appearanceFromKey(key);
        // Rows marked -1 must not parse at all.
        if (appearance < 0) {
            QVERIFY(!parsed);
            return;
        }
        QVERIFY(parsed);
        QCOMPARE(int(*parsed), appearance);
        // Round trip: appearanceKey must give back exactly the lower-case key that was parsed.
        QCOMPARE(appearanceKey(*parsed), key); // and back
    }

    // Every text colour of the dark look reads at WCAG AA on each surface it is drawn on.
    void darkTextContrast_data() {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("surface");
        const Palette& d = darkPalette();
        const struct {
            const char* name;
            QColor color;
        } texts[] = {{"textDark", d.textDark},   {"textGrey", d.textGrey},
                     {"textLight", d.textLight}, {"positive", d.positive},
                     {"negative", d.negative},   {"warning", d.warning},
                     {"neutral", d.neutral},     {"chartAxisText", d.chartAxisText},
                     {"labelText", d.labelText}};
        const struct {
            const char* name;
            QColor color;
        } surfaces[] = {{"card", d.card},
                        {"page", d.pageBackground},
                        {"subtleFill", d.subtleFill},
                        {"hoverFill", d.hoverFill},
                        {"tooltip", d.tooltip}};
        // Every text against every surface: 9 texts times 5 surfaces make 45 rows, each named like
        // "textGrey on card".
        for (const auto& t : texts)
            for (const auto& s : surfaces)
                QTest::addRow("%s on %s", t.name, s.name) << t.color << s.color;
        // Tinted text is checked only on its own tint, not on the general surfaces.
        QTest::newRow("negativeText on negativeTint") << d.negativeText << d.negativeTint;
        QTest::newRow("infoText on infoTint") << d.infoText << d.infoTint;
        QTest::newRow("warningText on warningTint") << d.warningText << d.warningTint;
        QTest::newRow("warningStrong on warningTint") << d.warningStrong << d.warningTint;
    }

    void darkTextContrast() {
        QFETCH(QColor, text);
        QFETCH(QColor, surface);
        const double ratio = pno::theme::contrastRatio(text, surface);
        // The failure message names both colours in hex with the measured ratio, so one run shows
        // every failing pair.
        QVERIFY2(
            ratio >= kMinTextContrast,
            qPrintable(QStringLiteral("%1 on %2: %3").arg(text.name(), surface.name()).arg(ratio)));
    }

    // The two looks really differ where the eye sees them, and the dark one is dark.
    void looksDiffer() {
        const Palette& l = lightPalette();
        const Palette& d = darkPalette();
        QVERIFY(isDarkWindow(d.pageBackground));
        QVERIFY(isDarkWindow(d.card));
        QVERIFY(!isDarkWindow(l.pageBackground));
        QVERIFY(!isDarkWindow(l.card));
        // In the dark look the main text is lighter than the card. The next line checks the
        // reverse for the light look.
        QVERIFY(relativeLuminance(d.textDark) > relativeLuminance(d.card));
        QVERIFY(relativeLuminance(l.textDark) < relativeLuminance(l.card));
        // Compared by address: paletteFor must return the very objects, not copies.
        QCOMPARE(&paletteFor(true), &d);
        QCOMPARE(&paletteFor(false), &l);
        // The light look keeps the colours the design states.
        QCOMPARE(l.pageBackground.rgba(), pno::kColorPageBackground);
        QCOMPARE(l.positive.rgba(), pno::kColorPositive);
        QCOMPARE(l.card, QColor(Qt::white));
    }

    void tone_data() {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("expected");
        const Palette& l = lightPalette();
        const Palette& d = darkPalette();
        // With dark true, each light status colour maps to its dark-palette counterpart.
        QTest::newRow("positive, dark") << l.positive << true << d.positive;
        QTest::newRow("negative, dark") << l.negative << true << d.negative;
        QTest::newRow("warning, dark") << l.warning << true << d.warning;
        QTest::newRow("neutral, dark") << l.neutral << true << d.neutral;
        // With dark false, tone returns the colour unchanged.
        QTest::newRow("positive, light") << l.positive << false << l.positive;
        // A colour that is not one of the statuses passes through even in the dark look.
        QTest::newRow("an accent stays, dark")
            << QColor(0x7E, 0x57, 0xC2) << true << QColor(0x7E, 0x57, 0xC2);
        // A half-transparent colour comes back exactly as given, alpha included.
        QTest::newRow("a half-transparent status is not one")
            << QColor(0x26, 0xA6, 0x9A, 128) << true << QColor(0x26, 0xA6, 0x9A, 128);
    }

    void tone() {
        QFETCH(QColor, color);
        QFETCH(bool, dark);
        QFETCH(QColor, expected);
        // QCOMPARE on QColor compares all channels, alpha included.
        QCOMPARE(pno::theme::tone(color, dark), expected);
    }
};

// The GUI-less main needs only a QCoreApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(TstThemeColors)
#include "tst_theme_colors.moc"
