// Paint times of the chart items, drawn straight into an image the size of the item (what
// the scene graph's image target does before uploading it).
#include "donut_painter.h"
#include "formatters.h"
#include "line_plot.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QVariantMap>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Builds n keys of the form year-month starting at 2006-01, zero-padding the month; for example i
// = 13 gives year 2006 + 13 / 12 = 2007 and month 13 % 12 + 1 = 2, so "2007-02".
QStringList monthKeys(int n) {
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("%1-%2").arg(2006 + i / 12).arg(i % 12 + 1, 2, 10, QChar('0'));
    return out;
}

// Each series rises by 1000 per month on top of a sine wave of amplitude 40000 around 50000, and
// phase shifts the wave so two calls give different values; colours cycle through the three
// entries, so series 3 would reuse the first.
QVariantList makeSeries(int months, int count, double phase) {
    static const char* colors[] = {"#546E7A", "#039BE5", "#FFA726"};
    QVariantList out;
    for (int s = 0; s < count; ++s) {
        QVariantList values;
        for (int i = 0; i < months; ++i)
            values << 50000 + 40000 * std::sin(i * 0.4 + s + phase) + 1000.0 * i;
        out << QVariantMap{{"label", QStringLiteral("Series %1").arg(s)},
                           {"color", QColor(colors[s % 3])},
                           {"values", values}};
    }
    return out;
}

// Clearing to transparent first makes each frame start from an empty image, like a fresh texture;
// the painter ends when it leaves scope, before the next call fills the image again.
void paintInto(QQuickPaintedItem& item, QImage& image) {
    image.fill(Qt::transparent);
    QPainter p(&image);
    item.paint(&p);
}

// The dashboard's plain chart: 3 series, a new set of values every frame (so the
// description is rebuilt), 600 x 266.
void BM_PlainChartNewData(benchmark::State& state) {
    const int months = static_cast<int>(state.range(0));
    pno::LinePlot plot;
    plot.setSize({600, 266});
    plot.setMonths(monthKeys(months));
    // Both value lists are built outside the timed loop, so each round times only setSeries and
    // the paint.
    const QVariantList a = makeSeries(months, 3, 0);
    const QVariantList b = makeSeries(months, 3, 1);
    plot.setMinY(-10000);
    plot.setMaxY(140000);
    QImage image(600, 266, QImage::Format_ARGB32_Premultiplied);
    bool flip = false;
    for (auto _ : state) {
        plot.setSeries(flip ? a : b);
        flip = !flip;
        paintInto(plot, image);
    }
}
BENCHMARK(BM_PlainChartNewData)->Arg(6)->Arg(24)->Unit(benchmark::kMicrosecond);

// The scrolling plot over 240 months (1,104 x 46 = 11,040 pixels of plot): one frame of
// scrolling moves the window by 7 pixels and repaints the 600 x 190 window.
void BM_ScrollFrame(benchmark::State& state) {
    const int months = static_cast<int>(state.range(0));
    pno::LinePlot plot;
    plot.setShowValueAxis(false);
    plot.setSize({600, 190});
    plot.setMonths(monthKeys(months));
    plot.setSeries(makeSeries(months, 3, 0));
    plot.setMinY(-10000);
    plot.setMaxY(400000);
    plot.setLabelStep(3);
    const double content = months * 46.0;
    plot.setContentWidth(content);
    QImage image(600, 190, QImage::Format_ARGB32_Premultiplied);
    double x = 0;
    for (auto _ : state) {
        x += 7;
        // Wraps to the start once the window's right edge would pass the content end; with 24
        // months the content is 1,104 pixels, so x runs 7, 14, up to 504, and 511 resets it to 0.
        if (x > content - 600)
            x = 0;
        plot.setScrollX(x);
        paintInto(plot, image);
    }
}
BENCHMARK(BM_ScrollFrame)->Arg(24)->Arg(240)->Unit(benchmark::kMicrosecond);

// The fixed axis panel beside it: only grid and labels, 68 x 190.
void BM_AxisPanel(benchmark::State& state) {
    const int months = static_cast<int>(state.range(0));
    pno::LinePlot plot;
    plot.setSize({68, 190});
    plot.setShowMonthAxis(false);
    plot.setInvisibleLines(true);
    plot.setMonths(monthKeys(months));
    const QVariantList a = makeSeries(months, 3, 0);
    const QVariantList b = makeSeries(months, 3, 1);
    QImage image(68, 190, QImage::Format_ARGB32_Premultiplied);
    bool flip = false;
    for (auto _ : state) {
        plot.setSeries(flip ? a : b);
        // The maximum alternates as well, so the value-axis labels change every frame along with
        // the series.
        plot.setMaxY(flip ? 400000 : 380000);
        flip = !flip;
        paintInto(plot, image);
    }
}
BENCHMARK(BM_AxisPanel)->Arg(240)->Unit(benchmark::kMicrosecond);

void BM_Donut(benchmark::State& state) {
    pno::DonutPainter donut;
    donut.setSize({160, 160});
    QVariantList entries;
    // Twelve slices whose values grow by 37 each, with colours stepped from one base so that each
    // slice's colour differs.
    for (int i = 0; i < 12; ++i)
        entries << QVariantMap{{"label", QStringLiteral("C%1").arg(i)},
                               {"value", 100.0 + i * 37},
                               {"color", QColor::fromRgb(0xFF039BE5 + i * 0x1020)}};
    donut.setEntries(entries);
    QImage image(160, 160, QImage::Format_ARGB32_Premultiplied);
    int highlight = 0;
    for (auto _ : state) {
        // Cycles the highlighted slice through 0 to 11, so every frame paints a different
        // highlight.
        donut.setHighlightIndex(highlight++ % 12);
        paintInto(donut, image);
    }
}
BENCHMARK(BM_Donut)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Falls back to the offscreen platform only when none is set, so the benchmark runs without a
    // display; this has to happen before the application object is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Set once before any benchmark runs, so every run paints with the same currency setting.
    pno::setCurrentCurrency(QStringLiteral("INR"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
