/*
 * Paints a progress ring: a full circle in the track colour, then a round-capped arc over it in
 * the main colour. The arc starts at 12 o'clock and runs clockwise through the angle ringSweep
 * gives for the progress. Every setter skips an unchanged value and otherwise repaints.
 */
#include "ring_painter.h"

#include "donut_math.h"

#include <QPainter>

#include <numbers>

namespace pno {

namespace {
constexpr double kRadius = 44;
constexpr double kStroke = 10;
} // namespace

RingPainter::RingPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // The radius on each side plus the stroke, 98 square, keeps the whole stroke inside the item.
    setImplicitSize(2 * kRadius + kStroke, 2 * kRadius + kStroke);
}

void RingPainter::setProgress(double progress) {
    if (progress == m_progress)
        return;
    m_progress = progress;
    emit progressChanged();
    update();
}

void RingPainter::setColor(const QColor& color) {
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void RingPainter::setTrackColor(const QColor& color) {
    if (color == m_trackColor)
        return;
    m_trackColor = color;
    emit colorChanged();
    update();
}

void RingPainter::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre(width() / 2, height() / 2);
    const QRectF square(centre.x() - kRadius, centre.y() - kRadius, 2 * kRadius, 2 * kRadius);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(m_trackColor, kStroke));
    painter->drawEllipse(square);
    const double sweep = charts::ringSweep(m_progress);
    // The negated comparisons also stop on NaN, so only the track shows for zero, negative or NaN
    // progress.
    if (!(m_progress > 0) || !(sweep > 0))
        return;
    QPen pen(m_color, kStroke);
    pen.setCapStyle(Qt::RoundCap);
    painter->setPen(pen);
    // QPainter's angles run counter-clockwise in 1/16 degree from 3 o'clock.
    const double degrees = sweep * 180 / std::numbers::pi;
    // 90 * 16 starts at 12 o'clock and the negative span turns clockwise: a sweep of π radians,
    // 180 degrees, becomes -2880.
    painter->drawArc(square, 90 * 16, -qRound(degrees * 16));
}

} // namespace pno
