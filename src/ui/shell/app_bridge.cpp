/*
 * Exposes the run's current Startup and AppState to QML as one singleton, turning state signals
 * into property change signals and composing the text for warnings and notices. follow() rebinds
 * to whatever state the Startup holds now, cutting the old connections first; it runs at
 * construction and on every restart. Each getter falls back to a default when there is no state,
 * so QML can bind before a folder is chosen. onStateChanged maps the changed parts onto the
 * matching NOTIFY signals, and a Loaded change counts as a change to everything.
 */
#include "app_bridge.h"

#include "clock.h"

#include "app_context.h"
#include "app_startup.h"
#include "app_state.h"
#include "storage/csv_storage.h"
#include "storage/problem_text.h"

#include <QDesktopServices>
#include <QQmlEngine>
#include <QUrl>

namespace pno {

namespace {
// The colour given to the notice shown when an edit is refused because the data is read-only.
const QColor kRefusedColor = QColor::fromRgba(0xFFEF5350);
// The lock's advice, which the read-only frame replaces: it reloads by itself.
const QString kInUseAdvice = QStringLiteral("; close it, then open the folder again. Nothing is "
                                            "saved until then.");
} // namespace

// The Startup is read from AppContext once, here; later runs reach the bridge through its
// restarted signal.
AppBridge::AppBridge(QObject* parent) : QObject(parent), m_startup(AppContext::current().startup) {
    if (m_startup) {
        connect(m_startup, &Startup::restarted, this, &AppBridge::follow);
        connect(m_startup, &Startup::showOnboardingChanged, this,
                &AppBridge::showOnboardingChanged);
    }
    follow();
}

// The singleton factory for QML; the bridge is built without a parent.
AppBridge* AppBridge::create(QQmlEngine*, QJSEngine*) {
    return new AppBridge(nullptr);
}

void AppBridge::follow() {
    // The old connections are cut first, so a replaced state that is still alive during a restart
    // can no longer reach this bridge.
    disconnect(m_changedConn);
    disconnect(m_saveConn);
    disconnect(m_refusedConn);
    m_state = m_startup ? m_startup->state() : nullptr;
    if (m_state) {
        m_changedConn = connect(m_state, &AppState::changed, this, &AppBridge::onStateChanged);
        // A change in save status can also change how many changes are unwritten, so both
        // properties are notified.
        m_saveConn = connect(m_state, &AppState::saveStatusChanged, this, [this] {
            emit saveStatusChanged();
            emit unwrittenChangesChanged();
        });
        m_refusedConn = connect(m_state, &AppState::editRefused, this,
                                [this] { emit notice(readOnlyText(), kRefusedColor); });
    }
    // Emitted every time, because a restart may bring a different onboarding choice.
    emit showOnboardingChanged();
    // Passing every part makes each property re-read the newly followed state.
    onStateChanged(kAllParts);
}

void AppBridge::onStateChanged(StateParts parts) {
    // Emitted for any change, since any edit may change the unwritten count.
    emit unwrittenChangesChanged();
    // A new data set (or a new state) may change anything, the folder included.
    const bool all = parts.testFlag(StatePart::Loaded);
    if (all || parts.testFlag(StatePart::Page))
        emit pageChanged();
    if (all || parts.testFlag(StatePart::Month))
        emit monthChanged();
    if (all || parts.testFlag(StatePart::Settings)) {
        emit accentColorChanged();
        emit currencyChanged();
    }
    if (all) {
        emit isLoadedChanged();
        emit folderDisplayPathChanged();
        emit saveStatusChanged();
    }
}

QString AppBridge::page() const {
    return m_state ? m_state->page() : pageKey(Page::Dashboard);
}

QString AppBridge::pageTitle() const {
    return pageInfo(bodyPage()).title;
}

Page AppBridge::bodyPage() const {
    return shownPage(page());
}

bool AppBridge::isLoaded() const {
    return m_state && m_state->isLoaded();
}

QColor AppBridge::accentColor() const {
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

// Before the state has a storage, the start-up's storage is asked instead, so the folder still
// shows when no data set is loaded.
QString AppBridge::folderDisplayPath() const {
    if (m_state && m_state->storage())
        return m_state->folderDisplayPath();
    return m_startup && m_startup->storage() ? m_startup->storage()->folderDisplay() : QString();
}

// Checked in order, and the first case that applies wins: read-only, then silence while an
// outside-change or fallback notice is up, then withheld saves, then the last save error, then a
// backup error.
QString AppBridge::saveWarning() const {
    if (!m_state)
        return {};
    if (readOnly())
        return readOnlyText();
    // The outside-change and fallback notices say why saving waits and offer the choice.
    if (!m_state->outsideChangedFiles().isEmpty() || !m_state->fallbackNotice().isEmpty())
        return {};
    if (const QString withheld = m_state->savesWithheldReason(); !withheld.isEmpty())
        return withheld;
    // With a storage, the save error is reworded using the folder and HOME and followed by when
    // the retry comes; without one, it is shown raw below.
    if (const QString failed = m_state->lastSaveError(); !failed.isEmpty() && m_state->storage()) {
        return saveErrorText(failed, m_state->storage()->folder(), qEnvironmentVariable("HOME")) +
               QStringLiteral(". ") +
               saveRetryText(m_state->retryDelay(), m_state->lastSavedAt(), Clock::now());
    }
    if (!m_state->lastSaveError().isEmpty())
        return m_state->lastSaveError();
    // The save went on; say so, so the warning reads as one about the backup alone.
    if (const QString backup = m_state->lastBackupError(); !backup.isEmpty())
        return QStringLiteral("The backup of the data folder could not be made (%1). Your "
                              "changes were saved; the backup is tried again at the next save.")
            .arg(backup);
    return {};
}

void AppBridge::setPage(const QString& key) {
    if (m_state)
        m_state->setPage(key);
}

void AppBridge::openPage(Page page) {
    setPage(pageKey(page));
}

bool AppBridge::showOnboarding() const {
    return m_startup && m_startup->showOnboarding();
}

void AppBridge::dismissOnboarding() {
    if (m_startup)
        m_startup->dismissOnboarding();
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
    // One file is named alone; several are joined with commas, for example "a.csv, b.csv were
    // changed outside Pennaro...".
    const QStringList files = m_state->outsideChangedFiles();
    if (files.isEmpty())
        return {};
    if (files.size() == 1)
        return tr("%1 was changed outside Pennaro. Saving is paused until you choose.")
            .arg(files.first());
    return tr("%1 were changed outside Pennaro. Saving is paused until you choose.")
        .arg(files.join(QStringLiteral(", ")));
}

void AppBridge::reloadOutside() {
    if (!m_state)
        return;
    m_state->reloadOutside();
    // The loss is read straight after the reload, so the notice names what this reload dropped.
    if (const QString loss = m_state->reloadLoss(); !loss.isEmpty())
        emit notice(loss, QColor::fromRgba(0xFFEF5350));
}

QString AppBridge::fallbackNotice() const {
    if (!m_state || m_state->fallbackNotice().isEmpty())
        return {};
    return tr("%1. Nothing is saved until you choose.").arg(m_state->fallbackNotice());
}

void AppBridge::saveWithTheseValues() {
    if (m_state)
        m_state->saveWithTheseValues();
}

void AppBridge::openDataFolder() {
    if (m_state && m_state->storage())
        QDesktopServices::openUrl(QUrl::fromLocalFile(m_state->storage()->folder()));
}

void AppBridge::keepMine() {
    if (m_state)
        m_state->keepMine();
}

// ---- quitting while changes are not on disk

int AppBridge::unwrittenChanges() const {
    return m_state ? m_state->unwrittenChanges() : 0;
}

QString AppBridge::unwrittenText() const {
    // With no state n is 0 and the text is empty; 1 uses the singular form, and 3 gives "3 changes
    // are not saved".
    const int n = unwrittenChanges();
    if (n <= 0)
        return {};
    return n == 1 ? tr("1 change is not saved") : tr("%1 changes are not saved").arg(n);
}

void AppBridge::saveCopy() {
    if (!m_state || !m_state->storage()) {
        emit copyFinished(tr("No data folder has been set up yet"), false);
        return;
    }
    // Both are guarded because the chooser may answer after the bridge or the state is gone; a
    // vanished state is reported as cancelled, the same as no folder chosen.
    QPointer<AppBridge> self(this);
    QPointer<AppState> state(m_state);
    m_state->storage()->pickFolder([self, state](std::optional<QString> path) {
        if (!self)
            return;
        if (!path || !state) {
            emit self->copyFinished(QString(), true);
            return;
        }
        // On success the error goes back empty with cancelled false.
        const std::optional<QString> error = state->saveCopyTo(*path);
        emit self->copyFinished(error.value_or(QString()), false);
    });
}

// ---- a folder in use by another program

bool AppBridge::readOnly() const {
    return m_state && !m_state->readOnlyReason().isEmpty();
}

QString AppBridge::readOnlyText() const {
    if (!readOnly())
        return {};
    // The lock's reason ends in its own advice; that tail is cut off and replaced by text saying
    // the folder is checked again and reloaded. Other reasons are shown as they are.
    QString reason = m_state->readOnlyReason();
    if (reason.endsWith(kInUseAdvice)) {
        reason.chop(kInUseAdvice.size());
        return tr("Read-only: %1. Nothing can be changed here until that program is closed; "
                  "Pennaro checks every few seconds, then reloads the folder and takes edits "
                  "again.")
            .arg(reason);
    }
    return tr("Read-only: %1").arg(reason);
}

// Returns false, and shows no notice, whenever the data may be changed.
bool AppBridge::refuseEdit() {
    if (!readOnly())
        return false;
    emit notice(readOnlyText(), kRefusedColor);
    return true;
}

} // namespace pno
