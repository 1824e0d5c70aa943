#pragma once

// QML `LineChartModel` (import Pennaro): what LineChartWidget shows for its inputs and its
// selected range. inputs: series, months (all of them, oldest first), range (0 "6M",
// 1 "1Y", 2 "3Y", 3 "All"). outputs: the windowed months, the series cut to them (values as
// lists), labelStep, minY, maxY, empty (no months), scrolling (any range but "6M"),
// plotWidth (46 per windowed month, at least 1), rangeCaptions, rangeNames, summary (what a screen
// reader says for the chart; bind `currency` to the app's currency so it is rewritten on a change).

#include "line_chart_math.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pno {

class LineChartModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QVariantList series READ series WRITE setSeries NOTIFY inputsChanged)
    Q_PROPERTY(QStringList months READ months WRITE setMonths NOTIFY inputsChanged)
    Q_PROPERTY(int range READ range WRITE setRange NOTIFY inputsChanged)
    Q_PROPERTY(QString currency READ currency WRITE setCurrency NOTIFY inputsChanged)

    Q_PROPERTY(QStringList windowMonths READ windowMonths NOTIFY windowChanged)
    Q_PROPERTY(QVariantList windowSeries READ windowSeries NOTIFY windowChanged)
    Q_PROPERTY(int labelStep READ labelStep NOTIFY windowChanged)
    Q_PROPERTY(double minY READ minY NOTIFY windowChanged)
    Q_PROPERTY(double maxY READ maxY NOTIFY windowChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY windowChanged)
    Q_PROPERTY(bool scrolling READ scrolling NOTIFY inputsChanged)
    Q_PROPERTY(double plotWidth READ plotWidth NOTIFY windowChanged)
    Q_PROPERTY(QList<QString> rangeCaptions READ rangeCaptions CONSTANT)
    Q_PROPERTY(QList<QString> rangeNames READ rangeNames CONSTANT)
    Q_PROPERTY(QString summary READ summary NOTIFY windowChanged)

public:
    explicit LineChartModel(QObject* parent = nullptr);

    [[nodiscard]] QVariantList series() const { return m_series; }
    void setSeries(const QVariantList& series);
    [[nodiscard]] QStringList months() const { return m_months; }
    void setMonths(const QStringList& months);
    [[nodiscard]] int range() const { return static_cast<int>(m_range); }
    void setRange(int range);
    [[nodiscard]] QString currency() const { return m_currency; }
    void setCurrency(const QString& code);

    [[nodiscard]] QStringList windowMonths() const { return m_windowMonths; }
    [[nodiscard]] QVariantList windowSeries() const { return m_windowSeries; }
    [[nodiscard]] int labelStep() const { return m_labelStep; }
    [[nodiscard]] double minY() const { return m_bounds.minY; }
    [[nodiscard]] double maxY() const { return m_bounds.maxY; }
    [[nodiscard]] bool empty() const { return m_windowMonths.isEmpty(); }
    [[nodiscard]] bool scrolling() const { return m_range != charts::ChartRange::m6; }
    [[nodiscard]] double plotWidth() const;
    [[nodiscard]] static QStringList rangeCaptions();
    // The ranges as a screen reader says them: "6 months", "1 year", ...
    [[nodiscard]] static QStringList rangeNames();
    [[nodiscard]] QString summary() const { return m_summary; }

signals:
    void inputsChanged();
    void windowChanged();

private:
    void recompute();

    QVariantList m_series;
    QStringList m_months;
    charts::ChartRange m_range = charts::kDefaultRange;
    QStringList m_windowMonths;
    QVariantList m_windowSeries;
    int m_labelStep = 1;
    charts::Bounds m_bounds;
    QString m_currency;
    QString m_summary;
};

} // namespace pno
