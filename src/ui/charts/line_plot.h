#pragma once

// QML `LinePlot` (import Pennaro): paints one line chart description. Used by
// LineChartWidget and HScrollChart; screens use those rather than this.
//   inputs:  series (list of {label, color, values}: see chart_input.h), months (list<string>,
//            oldest first), minY, maxY, labelStep, showValueAxis, showMonthAxis, interactive,
//            invisibleLines (the fixed axis panel), reserveMonthAxis (keep the month axis's
//            space with the axis hidden, so the panel's rows line up with its plot's),
//            animationDuration (ms, 0 = none), currency (bind to the app's currency: a change
//            repaints the amounts), contentWidth (> 0: the plot is that wide, 46 per month, and
//            this item is a window onto it starting at scrollX; 0: the plot fills the item)
//   outputs: hoveredIndex (-1 when no tooltip), tooltipText (styled text), tooltipX,
//            tooltipTop, tooltipBottom (item coordinates of the touched points)

#include "line_chart_math.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QVariantAnimation;

namespace pno {

class LinePlot : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QVariantList series READ series WRITE setSeries NOTIFY seriesChanged)
    Q_PROPERTY(QStringList months READ months WRITE setMonths NOTIFY monthsChanged)
    Q_PROPERTY(double minY READ minY WRITE setMinY NOTIFY boundsChanged)
    Q_PROPERTY(double maxY READ maxY WRITE setMaxY NOTIFY boundsChanged)
    Q_PROPERTY(int labelStep READ labelStep WRITE setLabelStep NOTIFY layoutChanged)
    Q_PROPERTY(bool showValueAxis READ showValueAxis WRITE setShowValueAxis NOTIFY layoutChanged)
    Q_PROPERTY(bool showMonthAxis READ showMonthAxis WRITE setShowMonthAxis NOTIFY layoutChanged)
    Q_PROPERTY(
        bool reserveMonthAxis READ reserveMonthAxis WRITE setReserveMonthAxis NOTIFY layoutChanged)
    Q_PROPERTY(bool interactive READ interactive WRITE setInteractive NOTIFY layoutChanged)
    Q_PROPERTY(bool invisibleLines READ invisibleLines WRITE setInvisibleLines NOTIFY layoutChanged)
    // Grid, axis labels, guide line and tooltip in the dark look's colours.
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY layoutChanged)
    Q_PROPERTY(int animationDuration READ animationDuration WRITE setAnimationDuration NOTIFY
                   layoutChanged)
    Q_PROPERTY(QString currency READ currency WRITE setCurrency NOTIFY currencyChanged)
    Q_PROPERTY(double contentWidth READ contentWidth WRITE setContentWidth NOTIFY layoutChanged)
    Q_PROPERTY(double scrollX READ scrollX WRITE setScrollX NOTIFY scrollXChanged)

    Q_PROPERTY(int hoveredIndex READ hoveredIndex NOTIFY tooltipChanged)
    Q_PROPERTY(QString tooltipText READ tooltipText NOTIFY tooltipChanged)
    Q_PROPERTY(double tooltipX READ tooltipX NOTIFY tooltipChanged)
    Q_PROPERTY(double tooltipTop READ tooltipTop NOTIFY tooltipChanged)
    Q_PROPERTY(double tooltipBottom READ tooltipBottom NOTIFY tooltipChanged)

public:
    explicit LinePlot(QQuickItem* parent = nullptr);
    ~LinePlot() override;

    void paint(QPainter* painter) override;

    [[nodiscard]] QVariantList series() const { return m_seriesInput; }
    void setSeries(const QVariantList& series);
    [[nodiscard]] QStringList months() const { return m_months; }
    void setMonths(const QStringList& months);
    [[nodiscard]] double minY() const { return m_target.minY; }
    void setMinY(double v);
    [[nodiscard]] double maxY() const { return m_target.maxY; }
    void setMaxY(double v);
    [[nodiscard]] int labelStep() const { return m_labelStep; }
    void setLabelStep(int step);
    [[nodiscard]] bool showValueAxis() const { return m_showValueAxis; }
    void setShowValueAxis(bool on);
    [[nodiscard]] bool showMonthAxis() const { return m_showMonthAxis; }
    void setShowMonthAxis(bool on);
    [[nodiscard]] bool reserveMonthAxis() const { return m_reserveMonthAxis; }
    void setReserveMonthAxis(bool on);
    [[nodiscard]] bool interactive() const { return m_interactive; }
    void setInteractive(bool on);
    [[nodiscard]] bool invisibleLines() const { return m_invisibleLines; }
    void setInvisibleLines(bool on);
    [[nodiscard]] bool dark() const { return m_dark; }
    void setDark(bool on);
    [[nodiscard]] int animationDuration() const { return m_animationDuration; }
    void setAnimationDuration(int ms);
    [[nodiscard]] QString currency() const { return m_currency; }
    void setCurrency(const QString& code);
    [[nodiscard]] double contentWidth() const { return m_contentWidth; }
    void setContentWidth(double w);
    [[nodiscard]] double scrollX() const { return m_scrollX; }
    void setScrollX(double x);

    [[nodiscard]] int hoveredIndex() const { return m_hovered; }
    [[nodiscard]] QString tooltipText() const { return m_tooltipText; }
    [[nodiscard]] double tooltipX() const { return m_tooltipX; }
    [[nodiscard]] double tooltipTop() const { return m_tooltipTop; }
    [[nodiscard]] double tooltipBottom() const { return m_tooltipBottom; }

    // Shows the tooltip of month `index` as a touch there would; -1 hides it.
    Q_INVOKABLE void showTooltipAt(int index);
    // The month index nearest to x (item coordinates), or -1 without months.
    [[nodiscard]] Q_INVOKABLE int indexAt(double x) const;
    // The x of month `index` in item coordinates.
    [[nodiscard]] Q_INVOKABLE double xOf(int index) const;

signals:
    void seriesChanged();
    void monthsChanged();
    void boundsChanged();
    void layoutChanged();
    void currencyChanged();
    void scrollXChanged();
    void tooltipChanged();

protected:
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void touchEvent(QTouchEvent* event) override;
    void touchUngrabEvent() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    struct Shown {
        std::vector<std::vector<double>> values;
        double minY = 0;
        double maxY = 1;
    };

    void inputsChanged(bool animate);
    void rebuildTarget();
    void refreshTooltip();
    void invalidate();
    [[nodiscard]] Shown shownNow() const;
    [[nodiscard]] QRectF plotRect() const;
    [[nodiscard]] double yOf(double value, const Shown& shown) const;

    QVariantList m_seriesInput;
    QStringList m_months;
    std::vector<charts::LineSeriesData> m_series;
    charts::ChartData m_target;
    int m_labelStep = 1;
    bool m_showValueAxis = true;
    bool m_showMonthAxis = true;
    bool m_reserveMonthAxis = false;
    bool m_interactive = true;
    bool m_invisibleLines = false;
    bool m_dark = false;
    int m_animationDuration = 0;
    QString m_currency;
    double m_contentWidth = 0;
    double m_scrollX = 0;

    // Animation from what was shown to the target.
    Shown m_from;
    Shown m_to;
    double m_progress = 1;
    QVariantAnimation* m_animation = nullptr;

    // What paint draws, rebuilt lazily from the shown values.
    charts::ChartData m_cache;
    bool m_cacheValid = false;

    int m_hovered = -1;
    QString m_tooltipText;
    double m_tooltipX = 0;
    double m_tooltipTop = 0;
    double m_tooltipBottom = 0;
};

} // namespace pno
