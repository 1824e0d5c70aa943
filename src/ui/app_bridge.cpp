/*
 * Exposes the application state to QML as one singleton that reads AppContext::current(). rebind
 * picks up the state and storage held there and forwards the state's change and save-status
 * signals as its own, so QML bindings on its properties re-read. Every getter falls back to a
 * default when there is no state, which lets the window show before a data folder is open. Save
 * problems are reported through two properties that do not overlap, and the outside-change choice
 * is passed straight to the state.
 */
#include "app_bridge.h"

#include "app_context.h"
#include "app_state.h"
#include "formatters.h"
#include "nav_model.h"
#include "storage/csv_storage.h"

#include <QQmlEngine>

namespace pno {

AppBridge::AppBridge(QObject* parent) : QObject(parent) {
    rebind();
}

AppBridge* AppBridge::create(QQmlEngine*, QJSEngine*) {
    return new AppBridge(nullptr);
}

void AppBridge::rebind() {
    // Old connections are dropped before new ones are made, so a second rebind does not forward
    // each signal twice.
    disconnect(m_changedConn);
    disconnect(m_saveConn);
    const AppContext& ctx = AppContext::current();
    m_state = ctx.state;
    m_storage = ctx.storage;
    const bool showOnboarding = ctx.showOnboarding;
    if (m_state) {
        m_changedConn = connect(m_state, &AppState::changed, this, &AppBridge::changed);
        m_saveConn =
            connect(m_state, &AppState::saveStatusChanged, this, &AppBridge::saveStatusChanged);
    }
    if (showOnboarding != m_showOnboarding) {
        m_showOnboarding = showOnboarding;
        emit showOnboardingChanged();
    }
    // Both signals fire on every rebind so QML re-reads all properties from the objects now held.
    emit changed();
    emit saveStatusChanged();
}

QString AppBridge::page() const {
    // Without a state the first navigation item's key is the page.
    return m_state ? m_state->page() : nav::items().front().key;
}

QString AppBridge::pageTitle() const {
    return nav::pageTitle(page());
}

QString AppBridge::bodyPage() const {
    return nav::bodyPage(page());
}

bool AppBridge::isLoaded() const {
    return m_state && m_state->isLoaded();
}

QColor AppBridge::accentColor() const {
    // m_state is a QPointer, so once the state is destroyed it reads as null and the defaults are
    // used.
    return QColor::fromRgba(m_state ? m_state->tweaks().accentColor : kDefaultAccentColor);
}

QString AppBridge::currency() const {
    return m_state ? m_state->tweaks().currency : kDefaultCurrency;
}

int AppBridge::monthIdx() const {
    return m_state ? m_state->monthIdx() : 0;
}

QString AppBridge::curMonth() const {
    return m_state ? m_state->curMonth() : QString();
}

QString AppBridge::folderDisplayPath() const {
    // The state's own path is preferred once it has storage; before that the storage from the
    // context names the folder.
    if (m_state && m_state->storage())
        return m_state->folderDisplayPath();
    return m_storage ? m_storage->folderDisplay() : QString();
}

QString AppBridge::saveWarning() const {
    if (!m_state)
        return {};
    // The outside-change notice says why saving waits and offers the choice.
    if (!m_state->outsideChangedFiles().isEmpty())
        return {};
    const QString folder = folderDisplayPath();
    // The withheld reason already names the file and the folder.
    if (const QString withheld = m_state->savesWithheldReason(); !withheld.isEmpty())
        return withheld;
    if (const QString failed = m_state->lastSaveError(); !failed.isEmpty())
        return tr("Your last change could not be saved to %1: %2").arg(folder, failed);
    return {};
}

void AppBridge::setPage(const QString& key) {
    if (m_state)
        m_state->setPage(key);
}

void AppBridge::dismissOnboarding() {
    if (m_storage)
        m_storage->markOnboardingDone();
    // The context is updated too, so a later rebind does not show onboarding again.
    AppContext::current().showOnboarding = false;
    if (m_showOnboarding) {
        m_showOnboarding = false;
        emit showOnboardingChanged();
    }
}

QString AppBridge::formatAmount(double amount) const {
    return pno::formatAmount(amount);
}

QString AppBridge::currencySymbol(const QString& code) const {
    // An empty code becomes no code at all.
    return pno::currencySymbol(code.isEmpty() ? std::nullopt : std::optional<QString>(code));
}

void AppBridge::notify(const QString& message, const QColor& color) {
    emit notice(message, color);
}

void AppBridge::waitForSaves() {
    if (m_state)
        m_state->waitForSaves();
}

// ---- files changed outside while the folder is open

QString AppBridge::outsideChangeNotice() const {
    if (!m_state)
        return {};
    const QStringList files = m_state->outsideChangedFiles();
    if (files.isEmpty())
        return {};
    if (files.size() == 1)
        return tr("%1 was changed outside Pennaro").arg(files.first());
    return tr("%1 were changed outside Pennaro").arg(files.join(QStringLiteral(", ")));
}

void AppBridge::reloadOutside() {
    if (!m_state)
        return;
    m_state->reloadOutside();
    // The loss is read after the reload, so the notice names only changes that this reload
    // dropped.
    if (const QString loss = m_state->reloadLoss(); !loss.isEmpty())
        emit notice(loss, QColor::fromRgba(0xFFEF5350));
}

void AppBridge::keepMine() {
    if (m_state)
        m_state->keepMine();
}

} // namespace pno
