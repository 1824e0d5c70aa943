/*
 * Keeps the user's appearance choice and whether the dark set is drawn, and tells QML through one
 * changed signal. The choice is read from the startup preferences at construction and on each
 * restart, written back by setAppearance, and combined with the desktop's window colour in update.
 * An application-wide event filter re-runs update when the palette changes and emits only if the
 * look flips.
 */
#include "theme_mode.h"

#include "app_context.h"
#include "app_startup.h"
#include "storage/preferences.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace pno {

// m_startup is a QPointer, so once Startup is gone every preference read and write is skipped.
ThemeMode::ThemeMode(QObject* parent) : QObject(parent), m_startup(AppContext::current().startup) {
    if (m_startup)
        connect(m_startup, &Startup::restarted, this, &ThemeMode::follow);
    // The desktop's scheme arrives as a new application palette.
    if (qApp)
        qApp->installEventFilter(this);
    follow();
}

// QML's singleton factory; the engines are not used and the object gets no parent.
ThemeMode* ThemeMode::create(QQmlEngine*, QJSEngine*) {
    return new ThemeMode(nullptr);
}

QList<QString> ThemeMode::appearanceNames() {
    return {QStringLiteral("System"), QStringLiteral("Light"), QStringLiteral("Dark")};
}

// A missing preference and unknown text both leave System.
void ThemeMode::follow() {
    m_appearance = theme::Appearance::System;
    if (m_startup)
        if (const auto key = m_startup->preferences().text(kPrefAppearance))
            m_appearance = theme::appearanceFromKey(*key).value_or(theme::Appearance::System);
    update();
    emit changed(); // the choice may be new even where the look is not
}

// The index is cast straight to the enum, which holds because the names are listed in the enum's
// 0, 1, 2 order.
void ThemeMode::setAppearance(int index) {
    if (index < 0 || index >= appearanceNames().size())
        return;
    m_appearance = static_cast<theme::Appearance>(index);
    if (m_startup)
        m_startup->preferences().setText(kPrefAppearance, theme::appearanceKey(m_appearance));
    update();
    emit changed();
}

// Sets m_dark only; each caller decides whether to emit.
void ThemeMode::update() {
    m_dark = theme::useDark(m_appearance, QGuiApplication::palette().color(QPalette::Window));
}

QColor ThemeMode::tone(const QColor& color) const {
    return theme::tone(color, m_dark);
}

double ThemeMode::contrast(const QColor& a, const QColor& b) const {
    return theme::contrastRatio(a, b);
}

// Only a palette change that flips dark and light emits; the event is never swallowed, since the
// base filter's result is returned.
bool ThemeMode::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
        const bool wasDark = m_dark;
        update();
        if (m_dark != wasDark)
            emit changed();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pno
