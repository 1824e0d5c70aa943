/*
 * Turns Enter and Return on a focused Qt Quick button into Space: an application-wide filter
 * catches the press and release, sends a Space event with the same type to that button, and
 * swallows the original.
 */
#include "enter_presses.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>

namespace pno {

EnterPresses::EnterPresses(QObject* parent) : QObject(parent) {
    // Filtering at the application sees each key event before the item does, so the button never
    // receives the Enter itself.
    QCoreApplication::instance()->installEventFilter(this);
}

bool EnterPresses::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // With Ctrl or Alt held the key means something else to whoever listens.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* item = qobject_cast<QQuickItem*>(watched);
    if (!item || !item->hasActiveFocus() || !item->inherits("QQuickAbstractButton"))
        return false;
    // Press and release are both forwarded with the auto-repeat flag kept, so the button goes
    // through its usual Space press and release cycle.
    QKeyEvent space(key->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                    key->isAutoRepeat());
    QCoreApplication::sendEvent(item, &space);
    return true;
}

} // namespace pno
