/*
 * Lets a QML item receive mouse-wheel scrolling that its window would otherwise not pass to it.
 * While the target is visible, a filter on the target's window catches each wheel event inside the
 * target's bounds, re-sends it straight to the target in the target's own coordinates, and
 * swallows the original. setTarget and the target's window and visibility signals all run follow,
 * which keeps the filter on at most one window.
 */
#include "wheel_through.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>

namespace pno {

WheelThrough::WheelThrough(QObject* parent) : QObject(parent) {}

WheelThrough::~WheelThrough() {
    if (m_window)
        m_window->removeEventFilter(this);
}

QQuickItem* WheelThrough::target() const {
    return m_target;
}

void WheelThrough::setTarget(QQuickItem* target) {
    if (m_target == target)
        return;
    // Drops every connection from the old target to this object, so a replaced target no longer
    // re-runs follow.
    if (m_target)
        disconnect(m_target, nullptr, this, nullptr);
    m_target = target;
    if (m_target) {
        connect(m_target, &QQuickItem::windowChanged, this, &WheelThrough::follow);
        connect(m_target, &QQuickItem::visibleChanged, this, &WheelThrough::follow);
    }
    follow();
    emit targetChanged();
}

void WheelThrough::follow() {
    // A hidden target yields no window, so the filter comes off until visibleChanged brings it
    // back.
    QQuickWindow* window = m_target && m_target->isVisible() ? m_target->window() : nullptr;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    // A filter installed later runs first: this one comes after the popup layer's.
    if (m_window)
        m_window->installEventFilter(this);
}

bool WheelThrough::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel || watched != m_window || !m_target ||
        !m_target->isVisible())
        return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    const QPointF local = m_target->mapFromScene(wheel->position());
    // Points outside the target are left to the window's normal delivery.
    if (!m_target->contains(local))
        return false;
    QWheelEvent handed(local, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                       wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                       wheel->source(), wheel->pointingDevice());
    handed.setTimestamp(wheel->timestamp()); // the list's scrolling speed follows the times
    QCoreApplication::sendEvent(m_target, &handed);
    return true;
}

} // namespace pno
