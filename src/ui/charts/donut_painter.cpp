/*
 * Exposes the donut to QML as a painted item. setEntries parses the QML list once into m_entries
 * and caches its total. paint asks donutSegments for the geometry each time, with the shown index
 * as the highlight. Hover events go through hitTest into m_hovered. The shown entry is a valid
 * highlightIndex, otherwise the hovered one. shownMayHaveChanged compares it with m_lastShown, so
 * a hover or highlight change repaints and emits shownChanged only when the drawn highlight moves.
 * Every setter returns early on an equal value, so rebinding the same data emits nothing.
 */
#include "donut_painter.h"

#include "chart_input.h"
#include "chart_summary.h"
#include "formatters.h"

#include <QPainter>

#include <numbers>

namespace pno {

DonutPainter::DonutPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setAcceptHoverEvents(true);
}

void DonutPainter::setEntries(const QVariantList& entries) {
    // The comparison is against the raw QML list, so an equal list skips parsing and every signal.
    if (entries == m_input)
        return;
    m_input = entries;
    m_entries = charts::readEntries(entries);
    m_total = charts::donutTotal(m_entries);
    emit entriesChanged();
    update();
    emit shownChanged(); // label and value of the same index may differ now
    emit summaryChanged();
}

void DonutPainter::setHighlightIndex(int index) {
    if (index == m_highlight)
        return;
    m_highlight = index;
    emit highlightIndexChanged();
    // A new highlight need not change what is shown. For example, highlight 7 on a 3-entry list
    // with nothing hovered still shows -1, so nothing repaints.
    shownMayHaveChanged();
}

void DonutPainter::setCurrency(const QString& code) {
    if (code == m_currency)
        return;
    m_currency = code;
    emit currencyChanged();
    // The code is only stored in this file. Re-emitting lets bindings re-read the texts that
    // formatAmount builds.
    emit shownChanged();
    emit summaryChanged();
}

void DonutPainter::setTitle(const QString& title) {
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged();
    emit summaryChanged();
}

QString DonutPainter::summary() const {
    return charts::donutSummary(m_title, m_entries);
}

int DonutPainter::shownIndex() const {
    const auto n = static_cast<int>(m_entries.size());
    // The highlight wins over hover. A highlight out of range falls back to the hovered index, and
    // that index is checked against the list as well.
    if (m_highlight >= 0 && m_highlight < n)
        return m_highlight;
    return m_hovered >= 0 && m_hovered < n ? m_hovered : -1;
}

QString DonutPainter::shownLabel() const {
    const int i = shownIndex();
    return i < 0 ? QString() : m_entries[static_cast<size_t>(i)].label;
}

QString DonutPainter::shownValue() const {
    const int i = shownIndex();
    return i < 0 ? QString() : formatAmount(m_entries[static_cast<size_t>(i)].value);
}

QString DonutPainter::shownExact() const {
    const int i = shownIndex();
    return i < 0 ? QString() : formatAmountExact(m_entries[static_cast<size_t>(i)].value);
}

int DonutPainter::indexAt(double x, double y) const {
    // width() serves as the donut's size, matching paint. The height plays no part.
    return charts::hitTest(m_entries, width(), x, y).value_or(-1);
}

void DonutPainter::shownMayHaveChanged() {
    const int shown = shownIndex();
    if (shown == m_lastShown)
        return;
    m_lastShown = shown;
    update();
    emit shownChanged();
}

void DonutPainter::setHovered(int index) {
    if (index == m_hovered)
        return;
    m_hovered = index;
    emit hoveredIndexChanged();
    shownMayHaveChanged();
}

void DonutPainter::hoverEnterEvent(QHoverEvent* event) {
    // The pointer may enter directly over a segment, so entry is tested like a move.
    setHovered(indexAt(event->position().x(), event->position().y()));
}

void DonutPainter::hoverMoveEvent(QHoverEvent* event) {
    setHovered(indexAt(event->position().x(), event->position().y()));
}

void DonutPainter::hoverLeaveEvent(QHoverEvent*) {
    setHovered(-1);
}

void DonutPainter::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    const int shown = shownIndex();
    const auto segments =
        charts::donutSegments(m_entries, width(), shown < 0 ? std::nullopt : std::optional(shown));
    // QPainter::drawArc takes sixteenths of a degree. For example, an arcStart of -1.5508 rad
    // becomes -1422, and negating it gives 1422, about 88.9° counter-clockwise from 3 o'clock,
    // near 12.
    constexpr double toSixteenths = 180 / std::numbers::pi * 16;
    for (const charts::DonutSegment& s : segments) {
        // A segment no wider than the gap has arcSweep 0 and is skipped, leaving only gap.
        if (!(s.arcSweep > 0))
            continue;
        QPen pen(QColor::fromRgba(m_entries[static_cast<size_t>(s.index)].color), s.strokeWidth);
        // Flat caps keep each stroke's ends from spilling into the gaps.
        pen.setCapStyle(Qt::FlatCap);
        painter->setPen(pen);
        const QRectF square(s.centerX - s.radius, s.centerY - s.radius, 2 * s.radius, 2 * s.radius);
        // QPainter counts angles counter-clockwise; ours run clockwise on screen.
        painter->drawArc(square, -qRound(s.arcStart * toSixteenths),
                         -qRound(s.arcSweep * toSixteenths));
    }
}

} // namespace pno
