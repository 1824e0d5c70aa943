/*
 * Paints one animated line chart for QML. Data setters and layout setters all funnel into
 * inputsChanged, which reads the series and builds a target of values and bounds. It then either
 * animates from what is on screen now to that target or jumps straight to it. paint interpolates
 * the current values with shownNow, rebuilds the cached grid and label description only after
 * invalidate, and draws the grid, a filled curve per series, the touched month's markers and the
 * axis labels. Hover and touch map an x to a month with indexAt, and showTooltipAt and
 * refreshTooltip turn that month into tooltip text and a position.
 */
#include "line_plot.h"

#include "chart_input.h"
#include "theme_colors.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace pno {

namespace {

// The plain chart keeps its end points off the edges so their month labels fit.
constexpr double kPlainInset = 14;
constexpr double kLabelGap = 6;      // value label to plot
constexpr double kMonthLabelGap = 4; // plot to month label
// Alpha of the fill at the plot's top; the gradient fades it to 0 at the bottom.
constexpr int kFillTopAlpha = 55;

QFont axisFont() {
    QFont f(QStringLiteral("DM Sans"));
    f.setPixelSize(11);
    return f;
}

QColor withAlpha(QRgb rgb, int alpha) {
    QColor c = QColor::fromRgba(rgb);
    c.setAlpha(alpha);
    return c;
}

} // namespace

LinePlot::LinePlot(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setAcceptHoverEvents(true);
    setAcceptTouchEvents(true);
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setEasingCurve(QEasingCurve::Linear);
    // The animation runs 0 to 1 linearly; each step stores the progress and invalidates, because
    // the cached grid and labels depend on the interpolated bounds.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_progress = v.toDouble();
        invalidate();
    });
}

LinePlot::~LinePlot() = default;

void LinePlot::setSeries(const QVariantList& series) {
    if (series == m_seriesInput)
        return;
    m_seriesInput = series;
    emit seriesChanged();
    // Data changes animate; layout setters below pass false and jump.
    inputsChanged(true);
}

void LinePlot::setMonths(const QStringList& months) {
    if (months == m_months)
        return;
    m_months = months;
    emit monthsChanged();
    inputsChanged(true);
}

void LinePlot::setMinY(double v) {
    if (v == m_target.minY)
        return;
    // The target bounds live in m_target's minY and maxY fields.
    m_target.minY = v;
    emit boundsChanged();
    inputsChanged(true);
}

void LinePlot::setMaxY(double v) {
    if (v == m_target.maxY)
        return;
    m_target.maxY = v;
    emit boundsChanged();
    inputsChanged(true);
}

// Each layout setter compares, stores, emits layoutChanged and rebuilds the target without
// animating.
#define PNO_LAYOUT_SETTER(name, member, type)                                                      \
    void LinePlot::name(type v) {                                                                  \
        if (member == v)                                                                           \
            return;                                                                                \
        member = v;                                                                                \
        emit layoutChanged();                                                                      \
        inputsChanged(false);                                                                      \
    }
PNO_LAYOUT_SETTER(setLabelStep, m_labelStep, int)
PNO_LAYOUT_SETTER(setShowValueAxis, m_showValueAxis, bool)
PNO_LAYOUT_SETTER(setShowMonthAxis, m_showMonthAxis, bool)
PNO_LAYOUT_SETTER(setReserveMonthAxis, m_reserveMonthAxis, bool)
PNO_LAYOUT_SETTER(setInvisibleLines, m_invisibleLines, bool)
PNO_LAYOUT_SETTER(setDark, m_dark, bool)
PNO_LAYOUT_SETTER(setContentWidth, m_contentWidth, double)
#undef PNO_LAYOUT_SETTER

void LinePlot::setInteractive(bool on) {
    if (m_interactive == on)
        return;
    m_interactive = on;
    // A chart that reacts to no pointer lets hovers and touches through to what is below.
    setAcceptHoverEvents(on);
    setAcceptTouchEvents(on);
    if (!on)
        showTooltipAt(-1);
    emit layoutChanged();
}

void LinePlot::setAnimationDuration(int ms) {
    if (m_animationDuration == ms)
        return;
    // A negative duration is stored as 0, which inputsChanged treats as no animation.
    m_animationDuration = std::max(0, ms);
    emit layoutChanged();
}

void LinePlot::setCurrency(const QString& code) {
    if (m_currency == code)
        return;
    m_currency = code;
    emit currencyChanged();
    // formatAmount reads the process-wide currency; the texts only need making again.
    refreshTooltip();
    invalidate();
}

void LinePlot::setScrollX(double x) {
    if (m_scrollX == x)
        return;
    m_scrollX = x;
    emit scrollXChanged();
    // The touched points stay where they are on the plot; the tooltip follows them.
    refreshTooltip();
    // Only update, not invalidate: the cache holds no x positions, since xOf is evaluated while
    // painting with the current scroll.
    update();
}

void LinePlot::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Tooltip positions are in item coordinates, so they follow a resize.
    refreshTooltip();
}

LinePlot::Shown LinePlot::shownNow() const {
    if (m_progress >= 1)
        return m_to;
    Shown s = m_to;
    const double t = m_progress;
    s.minY = m_from.minY + (m_to.minY - m_from.minY) * t;
    s.maxY = m_from.maxY + (m_to.maxY - m_from.maxY) * t;
    for (size_t i = 0; i < s.values.size(); ++i) {
        for (size_t j = 0; j < s.values[i].size(); ++j)
            s.values[i][j] = m_from.values[i][j] + (m_to.values[i][j] - m_from.values[i][j]) * t;
    }
    return s;
}

void LinePlot::inputsChanged(bool animate) {
    // Taken before the new series are read, so an animation interrupted midway restarts from the
    // values actually on screen instead of jumping.
    const Shown before = shownNow();
    m_series = charts::readSeries(m_seriesInput, m_months);
    Shown next;
    next.minY = m_target.minY;
    next.maxY = m_target.maxY;
    for (const charts::LineSeriesData& s : m_series)
        next.values.push_back(s.values);

    // Same series count and same length for each; otherwise shownNow would index past one of the
    // vectors, so a changed shape always jumps.
    const bool sameShape = [&] {
        if (before.values.size() != next.values.size())
            return false;
        for (size_t i = 0; i < next.values.size(); ++i) {
            if (before.values[i].size() != next.values[i].size())
                return false;
        }
        return true;
    }();
    m_animation->stop();
    // Waiting for isComponentComplete keeps the initial bindings, set while QML creates the item,
    // from animating away from the defaults.
    if (animate && m_animationDuration > 0 && sameShape && !next.values.empty() &&
        isComponentComplete()) {
        m_from = before;
        m_to = std::move(next);
        m_progress = 0;
        m_animation->setDuration(m_animationDuration);
        m_animation->start();
    } else {
        // Copied before the move below empties next; from and to are equal, so shownNow returns
        // the target.
        m_from = next;
        m_to = std::move(next);
        m_progress = 1;
    }
    // Months may have shrunk under the hovered index, and the touched points have moved.
    refreshTooltip();
    invalidate();
}

void LinePlot::invalidate() {
    m_cacheValid = false;
    update();
}

QRectF LinePlot::plotRect() const {
    const double left = m_showValueAxis ? charts::kValueAxisReserve : 0;
    // The left and bottom reserves hold the value and month labels; reserveMonthAxis keeps the
    // bottom space even with month labels hidden.
    const double bottom = m_showMonthAxis || m_reserveMonthAxis ? charts::kMonthAxisReserve : 0;
    return {left, 0, std::max(0.0, width() - left), std::max(0.0, height() - bottom)};
}

double LinePlot::xOf(int index) const {
    const QRectF plot = plotRect();
    const auto n = static_cast<double>(m_months.size());
    // Scrolled mode gives each month an equal slot and puts its point in the slot's middle. With
    // contentWidth 460 and 10 months, the step is 46 and month 0 sits at left + 23 - scrollX.
    if (m_contentWidth > 0) {
        const double step = m_contentWidth / std::max(1.0, n);
        return plot.left() + (index + 0.5) * step - m_scrollX;
    }
    if (n <= 1)
        return plot.center().x();
    // Plain mode spreads the months between the insets. At width 300 with 5 months, the span is
    // 272, the step is 68 and month 0 sits at left + 14.
    const double span = std::max(0.0, plot.width() - 2 * kPlainInset);
    return plot.left() + kPlainInset + index * span / (n - 1);
}

int LinePlot::indexAt(double x) const {
    const auto n = static_cast<int>(m_months.size());
    if (n == 0)
        return -1;
    if (n == 1)
        return 0;
    const double x0 = xOf(0);
    // Measured from xOf, so both layouts share this. With x0 23, a step of 46 and x 80, (80 - 23)
    // / 46 ≈ 1.24 rounds to month 1, and the result is clamped into range.
    const double step = xOf(1) - x0;
    // A plot too narrow for any spacing gives a zero step; every x then maps to month 0.
    if (!(step > 0))
        return 0;
    return std::clamp(static_cast<int>(std::lround((x - x0) / step)), 0, n - 1);
}

double LinePlot::yOf(double value, const Shown& shown) const {
    const QRectF plot = plotRect();
    const double span = shown.maxY - shown.minY;
    // With equal bounds (or NaN) there is no scale, so every value sits on the vertical middle.
    if (!(span > 0))
        return plot.center().y();
    // minY maps to the bottom and maxY to the top. With a height of 200 and bounds 0..100, a value
    // of 25 lands 50 above the bottom.
    return plot.bottom() - (value - shown.minY) / span * plot.height();
}

void LinePlot::showTooltipAt(int index) {
    // Any index is turned into -1 when the chart takes no pointer, shows no lines or has no such
    // month.
    const int next = (m_interactive && !m_invisibleLines && index >= 0 &&
                      index < static_cast<int>(m_months.size()))
                         ? index
                         : -1;
    if (next == m_hovered)
        return;
    m_hovered = next;
    refreshTooltip();
    emit tooltipChanged();
    update();
}

void LinePlot::refreshTooltip() {
    // A hovered index left behind by fewer months is dropped rather than read past the end.
    if (m_hovered >= static_cast<int>(m_months.size()))
        m_hovered = -1;
    if (m_hovered < 0) {
        m_tooltipText.clear();
        emit tooltipChanged();
        return;
    }
    const Shown shown = m_to; // the tooltip tells the values being moved to
    const theme::Palette& palette = theme::paletteFor(m_dark);
    auto items = charts::tooltipItems(m_series, m_months, m_hovered);
    for (charts::TooltipItem& item : items)
        item.color = theme::tone(QColor::fromRgba(item.color), m_dark).rgba();
    m_tooltipText = charts::tooltipRichText(items, palette.chartAxisText);
    m_tooltipX = xOf(m_hovered);
    // Starting at the opposite extremes, so the min and max over all series give the highest and
    // lowest touched point.
    double top = height();
    double bottom = 0;
    for (const auto& values : shown.values) {
        const double y = yOf(values[static_cast<size_t>(m_hovered)], shown);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    // With no series there are no points, so the tooltip anchors at the plot's vertical middle.
    m_tooltipTop = shown.values.empty() ? plotRect().center().y() : top;
    m_tooltipBottom = shown.values.empty() ? m_tooltipTop : bottom;
    emit tooltipChanged();
}

void LinePlot::hoverMoveEvent(QHoverEvent* event) {
    if (m_interactive)
        showTooltipAt(indexAt(event->position().x()));
}

void LinePlot::hoverLeaveEvent(QHoverEvent*) {
    showTooltipAt(-1);
}

void LinePlot::touchEvent(QTouchEvent* event) {
    if (!m_interactive || event->points().isEmpty()) {
        event->ignore();
        return;
    }
    // Begin and update show the month under the first point; release and cancel hide the tooltip.
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
        showTooltipAt(indexAt(event->points().constFirst().position().x()));
        break;
    default:
        showTooltipAt(-1);
        break;
    }
    // Not accepted past the first point, so a horizontal swipe still scrolls the plot.
    event->accept();
}

// Another item has taken over the touch, so the tooltip is hidden as on a release.
void LinePlot::touchUngrabEvent() {
    showTooltipAt(-1);
}

void LinePlot::paint(QPainter* painter) {
    // Interpolated once per paint and used for every y below, so lines, grid and labels move
    // together during an animation.
    const Shown shown = shownNow();
    if (!m_cacheValid) {
        charts::ChartInput in;
        in.labelStep = m_labelStep;
        in.showMonthAxis = m_showMonthAxis;
        in.showValueAxis = m_showValueAxis;
        in.months = m_months;
        in.minY = shown.minY;
        in.maxY = shown.maxY;
        in.interactive = m_interactive;
        in.invisibleLines = m_invisibleLines;
        // Values drawn come from `shown`; the description gives grid and labels.
        m_cache = charts::buildChartData(in);
        m_cacheValid = true;
    }
    const charts::ChartData& d = m_cache;
    const QRectF plot = plotRect();
    const auto n = static_cast<int>(m_months.size());
    painter->setRenderHint(QPainter::Antialiasing, true);

    // Grid: crisp 1-pixel lines.
    painter->setPen(QPen(theme::paletteFor(m_dark).chartGrid, 1));
    for (double v : d.grid) {
        // Rounding and then adding half a pixel puts a 1-pixel pen on a pixel centre instead of
        // across two rows.
        const double y = std::round(yOf(v, shown)) + 0.5;
        painter->drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }

    // Only the months on screen (and one beyond each side) are built into paths.
    int first = 0;
    int last = n - 1;
    // In scrolled mode only, culling keeps one extra month on each side so curves that enter from
    // off-screen reach the edge.
    if (m_contentWidth > 0 && n > 1) {
        first = std::max(0, indexAt(plot.left()) - 1);
        last = std::min(n - 1, indexAt(width()) + 1);
    }
    if (!m_invisibleLines && n > 0) {
        painter->save();
        // Clipping to the plot's columns keeps curves and fills from running over the value labels
        // at the left.
        painter->setClipRect(QRectF(plot.left(), 0, plot.width(), height()));
        for (size_t s = 0; s < m_series.size() && s < shown.values.size(); ++s) {
            const QRgb color = m_series[s].color;
            const auto& values = shown.values[s];
            if (n == 1) {
                // One month: nothing to join, so the point itself is shown.
                painter->setPen(Qt::NoPen);
                painter->setBrush(QColor::fromRgba(color));
                painter->drawEllipse(QPointF(xOf(0), yOf(values[0], shown)), 3, 3);
                continue;
            }
            // Control points are in month-index units (curve[i] joins month i to i + 1), which px
            // scales by the month step.
            const auto curve = charts::monotoneCurve(values);
            QPainterPath line;
            const double x0 = xOf(0);
            const double step = xOf(1) - x0;
            auto px = [&](double x) { return x0 + x * step; };
            auto py = [&](double y) { return yOf(y, shown); };
            line.moveTo(px(first), py(values[static_cast<size_t>(first)]));
            for (int i = first; i < last; ++i) {
                const auto& c = curve[static_cast<size_t>(i)];
                line.cubicTo(px(c.c1x), py(c.c1y), px(c.c2x), py(c.c2y), px(c.x1), py(c.y1));
            }
            QPen pen(QColor::fromRgba(color), 2);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            // With every value equal there is no "below" to fill: only the line is drawn.
            if (!(shown.maxY > shown.minY)) {
                painter->strokePath(line, pen);
                continue;
            }
            QPainterPath fill = line;
            // The fill closes the curve down to the plot's bottom between the first and last drawn
            // months.
            fill.lineTo(px(last), plot.bottom());
            fill.lineTo(px(first), plot.bottom());
            fill.closeSubpath();
            QLinearGradient gradient(0, plot.top(), 0, plot.bottom());
            gradient.setColorAt(0, withAlpha(color, kFillTopAlpha));
            gradient.setColorAt(1, withAlpha(color, 0));
            painter->fillPath(fill, gradient);
            painter->strokePath(line, pen);
        }
        painter->restore();
    }

    // The touched month: a faint guide and a ringed dot on each point.
    if (m_hovered >= 0 && m_hovered < n && !m_invisibleLines) {
        const double x = std::round(xOf(m_hovered)) + 0.5;
        painter->setPen(QPen(theme::paletteFor(m_dark).chartIndicator, 1, Qt::DashLine));
        painter->drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        for (size_t s = 0; s < m_series.size() && s < shown.values.size(); ++s) {
            painter->setPen(QPen(QColor::fromRgba(m_series[s].color), 2));
            painter->setBrush(theme::paletteFor(m_dark).card);
            painter->drawEllipse(
                QPointF(xOf(m_hovered),
                        yOf(shown.values[s][static_cast<size_t>(m_hovered)], shown)),
                4, 4);
        }
    }

    painter->setFont(axisFont());
    painter->setPen(theme::paletteFor(m_dark).chartAxisText);
    const QFontMetricsF fm(painter->font());
    for (const charts::AxisLabel& label : d.valueLabels) {
        const double y = yOf(label.value, shown);
        // Right-aligned in the left reserve, ending kLabelGap short of the plot, and centred on
        // the value's y.
        const QRectF box(0, y - fm.height() / 2, plot.left() - kLabelGap, fm.height());
        painter->drawText(box, Qt::AlignRight | Qt::AlignVCenter, label.text);
    }
    for (const charts::AxisLabel& label : d.monthLabels) {
        // A month label's value is its month index; labels for months culled above are skipped.
        const auto i = static_cast<int>(label.value);
        if (i < first || i > last)
            continue;
        const double x = xOf(i);
        // A 2-pixel slack so the centred text is not clipped by its own box.
        const double w = fm.horizontalAdvance(label.text) + 2;
        painter->drawText(QRectF(x - w / 2, plot.bottom() + kMonthLabelGap, w, fm.height()),
                          Qt::AlignHCenter | Qt::AlignTop, label.text);
    }
}

} // namespace pno
