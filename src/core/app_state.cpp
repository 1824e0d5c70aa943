/*
 * Holds the whole data set in memory, turns every edit into an undoable Change, and hands
 * snapshots to a CsvStorage for saving. Each edit runs _commit → _apply → history push → _changed.
 * _changed raises a change counter, stamps the files touched with it, and requests a save. Save
 * tickets carry the counter value they were requested at, so _markSaved tracks how far the disk
 * has caught up. Saves are held back while another program holds the folder, a file could not be
 * read, files changed outside, or a fallback notice waits for the user. A failed save retries
 * after a doubling delay. Start-up, folder changes and reloads claim the folder, load or install
 * an empty set, and clear the history.
 */
#include "app_state.h"
#include "storage/csv_storage.h"

#include "app_constants.h"
#include "clock.h"
#include "formatters.h"
#include "pages.h"
#include "storage/backups.h"
#include "storage/data_files.h"
#include "storage/data_set_io.h"
#include "storage/fallback_notice.h"
#include "storage/file_bytes.h"
#include "storage/file_writer.h"
#include "storage/problem_text.h"
#include "text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cstdio>

namespace pno {

namespace {

// The diagnostic log is standard output, one line per message; flushed at once so the
// line survives a crash right after it.
void logLine(const QString& message) {
    // CR and LF become spaces, so a message with line breaks still takes exactly one log line.
    QString line = message;
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

void logSaveError(const QString& error) {
    logLine(QStringLiteral("PNO save error: ") + error);
}

// The files that hold each part of the state.
QList<datafiles::DataFile> filesOf(StateParts parts) {
    using datafiles::DataFile;
    // Loaded stands for the whole data set, so every file is listed and the table below is
    // skipped.
    if (parts.testFlag(StatePart::Loaded))
        return {datafiles::kAllFiles.begin(), datafiles::kAllFiles.end()};
    // The settings file is home to two parts. A set holding both flags lists it twice, which only
    // stamps the same entry twice.
    static constexpr std::pair<StatePart, DataFile> kHomes[] = {
        {StatePart::NwItems, DataFile::networth},  {StatePart::IncItems, DataFile::income},
        {StatePart::ExpItems, DataFile::expense},  {StatePart::Goals, DataFile::goals},
        {StatePart::EfEntries, DataFile::ef},      {StatePart::EfTarget, DataFile::settings},
        {StatePart::Settings, DataFile::settings}, {StatePart::Planned, DataFile::planned},
        {StatePart::Accounts, DataFile::accounts}, {StatePart::Rules, DataFile::transfer_rules},
    };
    QList<DataFile> files;
    for (const auto& [part, file] : kHomes) {
        if (parts.testFlag(part))
            files.append(file);
    }
    return files;
}

// These helpers build a new list and leave the current one untouched, so a Change can carry the
// complete next list and swap it in.
template <typename T> QList<T> appended(const QList<T>& list, const T& record) {
    QList<T> next = list;
    next.append(record);
    return next;
}

// Every record with the id is replaced, in place, because ids can repeat. With no match the result
// is an unchanged copy.
template <typename T> QList<T> replacedById(const QList<T>& list, const T& record) {
    QList<T> next;
    next.reserve(list.size());
    for (const T& r : list)
        next.append(r.id == record.id ? record : r);
    return next;
}

template <typename T, typename Pred> QList<T> without(const QList<T>& list, Pred drop) {
    QList<T> next;
    next.reserve(list.size());
    for (const T& r : list) {
        if (!drop(r))
            next.append(r);
    }
    return next;
}

// Drops all records with the id, not just the first.
template <typename T> QList<T> withoutId(const QList<T>& list, qint64 id) {
    return without(list, [id](const T& r) { return r.id == id; });
}

// The reason shown while saves are held back, or empty when every existing file was read.
QString withheldReason(const LoadReport& report) {
    // The first file with a read error decides the text; files without one are passed over.
    for (const FileLoadReport& f : report.files) {
        if (f.readError) {
            return fileProblemText(FileProblem::Unreadable, f.path, *f.readError,
                                   qEnvironmentVariable("HOME"));
        }
    }
    return {};
}

} // namespace

// A new state starts on the dashboard page, with the retry timer made by makeRetryTimer().
AppState::AppState(QObject* parent)
    : QObject(parent), m_page(pageKey(Page::Dashboard)), m_retryTimer(makeRetryTimer()) {}

AppState::~AppState() = default;

// ---- start-up and data set -------------------------------------------------------------

void AppState::_attach(CsvStorage* storage) {
    // Attaching the same storage again keeps its connections and the tickets still pending.
    if (m_storage == storage)
        return;
    if (m_storage)
        disconnect(m_storage, nullptr, this, nullptr);
    m_storage = storage;
    // Tickets and their change counts belong to the old storage. Clearing them means a report from
    // the new storage is never matched to an old request.
    m_tickets.clear();
    m_earlyReported.clear();
    m_ticketChangeCount.clear();
    m_outsideChanged.clear();
    if (m_storage) {
        connect(m_storage, &CsvStorage::saveFinished, this, &AppState::_onSaveFinished);
        connect(m_storage, &CsvStorage::outsideChange, this, &AppState::_onOutsideChange);
        // Only a change of backup error gives a log line and a notice. An empty error clears a
        // shown one.
        connect(m_storage, &CsvStorage::backupFinished, this, [this](const QString& error) {
            if (error == m_lastBackupError)
                return;
            if (!error.isEmpty())
                logLine(QStringLiteral("PNO backup error: ") + error);
            m_lastBackupError = error;
            emit saveStatusChanged();
        });
    }
}

// Like the other setters here, it emits only when the value really changes.
void AppState::_setWithheld(const QString& reason) {
    if (m_savesWithheld == reason)
        return;
    m_savesWithheld = reason;
    emit saveStatusChanged();
}

void AppState::_setLastSaveError(const QString& error) {
    if (m_lastSaveError == error)
        return;
    m_lastSaveError = error;
    emit saveStatusChanged();
}

std::optional<QString> AppState::_loadFromStorage() {
    LoadReport report;
    _applyData(m_storage->load(&report));
    // What was just read is what is on disk, so every change so far counts as saved and
    // unwrittenChanges() reads 0.
    _markSaved(m_changeCount);
    // A file that exists but cannot be read would be replaced by what little was read, so
    // nothing is written to this data set until another folder is chosen.
    const QString reason = withheldReason(report);
    _setWithheld(reason);
    // An unreadable file says more; its cells are not read at all.
    m_fallbackNotice = reason.isEmpty() ? fallbackNoticeText(report) : QString();
    emit saveStatusChanged();
    if (reason.isEmpty())
        return std::nullopt;
    return reason;
}

// An empty data set is installed and written at once, with a retry scheduled if that write fails.
std::optional<QString> AppState::_installEmptyAndSave() {
    _applyData(StorageData{});
    return _saveAndWait(true);
}

std::optional<QString> AppState::_saveAndWait(bool retryOnFailure) {
    // The counter is read before the blocking save, so only changes up to this snapshot are marked
    // saved.
    const quint64 requestedAt = m_changeCount;
    const std::optional<QString> error = m_storage->saveAndWait(_snapshot());
    if (error) {
        logSaveError(*error);
        if (retryOnFailure)
            _scheduleRetry();
        _setLastSaveError(*error);
        return error;
    }
    _markSaved(requestedAt);
    m_lastSavedAt = Clock::now();
    _setLastSaveError(QString());
    return std::nullopt;
}

// Claim first, then load or install an empty set. A refused claim has already put the folder's
// data in place. m_isLoaded is set and the views are told even without storage or after an error.
std::optional<QString> AppState::init(CsvStorage* storage) {
    _attach(storage);
    _setWithheld(QString());
    std::optional<QString> error;
    if (m_storage) {
        if (const auto refused = _claimFolder())
            error = refused;
        else if (m_storage->hasData())
            error = _loadFromStorage();
        else
            error = _installEmptyAndSave();
    }
    m_isLoaded = true;
    emit changed(kAllDataParts);
    _clearHistory(QString());
    return error;
}

void AppState::pickAndChangeFolder(FolderChangeDone done) {
    if (!m_storage) {
        if (done)
            done(std::nullopt, QStringLiteral("No data folder has been set up yet"));
        return;
    }
    // The folder dialog answers later. The guard makes the callback do nothing if this state is
    // gone by then.
    QPointer<AppState> self(this);
    m_storage->pickFolder([self, done = std::move(done)](std::optional<QString> path) {
        if (!self)
            return;
        // done is called at most once per path through the callback, with no result when nothing
        // changed.
        auto finish = [&done](std::optional<FolderChangeResult> result, const QString& error) {
            if (done)
                done(result, error);
        };
        if (!path) {
            finish(std::nullopt, QString());
            return;
        }
        // A folder that cannot hold the data set changes nothing: folder, data and
        // preferences stay as they are.
        if (const std::optional<QString> refusal = checkDataFolder(*path)) {
            finish(std::nullopt, *refusal);
            return;
        }
        CsvStorage* storage = self->m_storage;
        // The old folder's queued snapshots must land there before the storage moves on.
        self->waitForSaves();
        const QString oldFolder = storage->folder();
        const QString oldSuffix = storage->suffix();
        // setFolder() failing leaves the old folder in use. Its data, history and withheld state
        // stay as they were.
        if (const std::optional<QString> error = storage->setFolder(*path)) {
            // The data in memory belongs to the old folder: keep saving it there.
            storage->restoreFolder(oldFolder, oldSuffix);
            finish(std::nullopt, *error);
            return;
        }
        // A withheld reason and outside changes belong to the old folder, so the new one starts
        // without them.
        self->_setWithheld(QString());
        self->m_outsideChanged.clear();
        // What could be undone belongs to the old folder's data set.
        const auto clearHistory = [&self] {
            self->_clearHistory(QStringLiteral("Another data folder was opened: earlier "
                                               "changes can no longer be undone"));
        };
        // Held by another program: _claimFolder() already shows what is there. The result says
        // whether that was data or nothing, and the refusal goes back as the error.
        if (const auto refused = self->_claimFolder()) {
            emit self->changed(kAllDataParts);
            clearHistory();
            finish(storage->hasData() ? FolderChangeResult::loaded : FolderChangeResult::reset,
                   *refused);
        } else if (storage->hasData()) {
            const std::optional<QString> error = self->_loadFromStorage();
            emit self->changed(kAllDataParts);
            clearHistory();
            finish(FolderChangeResult::loaded, error.value_or(QString()));
        } else {
            const std::optional<QString> error = self->_installEmptyAndSave();
            emit self->changed(kAllDataParts);
            clearHistory();
            finish(FolderChangeResult::reset, error.value_or(QString()));
        }
    });
}

// Everything is replaced at once, and the three month indexes are rebuilt to match. The history
// and the change counters are not touched.
void AppState::_applyData(const StorageData& data) {
    m_data = data;
    m_fallbackNotice.clear(); // set again by a load that finds such cells
    m_expIndex.rebuild(m_data.expItems);
    m_incIndex.rebuild(m_data.incItems);
    m_nwIndex.rebuild(m_data.nwItems);
    setCurrentCurrency(m_data.tweaks.currency);
}

// Nothing is requested without storage or while any of the four holds applies; those changes then
// count in unwrittenChanges().
void AppState::_save() {
    if (!m_storage || !m_savesWithheld.isEmpty() || !m_outsideChanged.isEmpty() ||
        !m_fallbackNotice.isEmpty())
        return;
    // The flag is set only around save(), so _onSaveFinished can tell a report delivered during
    // the call from one for an older ticket.
    m_requesting = true;
    const quint64 ticket = m_storage->save(_snapshot());
    m_requesting = false;
    // The report already came in during save() and was handled there, so the ticket is not
    // recorded as pending.
    if (m_earlyReported.remove(ticket)) {
        return;
    }
    m_tickets.insert(ticket);
    // The ticket remembers the counter at request time, so its success marks only the changes it
    // carried.
    m_ticketChangeCount.insert(ticket, m_changeCount);
}

void AppState::_markSaved(quint64 changeCount) {
    // The saved count never goes down. For example, with 7 saved, a late report for a ticket
    // requested at 5 leaves it at 7.
    m_savedChangeCount = std::max(m_savedChangeCount, changeCount);
}

void AppState::_onSaveFinished(quint64 ticket, bool ok, const QString& error) {
    if (!m_tickets.remove(ticket)) {
        // A report delivered from inside save() can only be for the request being made.
        if (!m_requesting)
            return;
        // Remembered so that _save() does not record this ticket. A success marks the current
        // counter, since the request carried the newest snapshot.
        m_earlyReported.insert(ticket);
        if (ok)
            _markSaved(m_changeCount);
    }
    // A ticket this state did not record counts as 0, which marks nothing.
    const quint64 requestedAt = m_ticketChangeCount.take(ticket);
    if (ok)
        _markSaved(requestedAt);
    if (ok) {
        // The time shows only beside an error, so it needs no notice of its own.
        m_lastSavedAt = Clock::now();
        // Success ends the retry series and resets the delay to 1 s.
        _stopRetrying();
        _setLastSaveError(QString());
        return;
    }
    logSaveError(error);
    _scheduleRetry();
    // One notice for the error and the retry's delay together.
    m_lastSaveError = error;
    emit saveStatusChanged();
}

// ---- retrying a failed save ------------------------------------------------------------

void AppState::setRetryTimer(std::unique_ptr<RetryTimer> timer) {
    // The old timer is stopped before it is replaced.
    if (m_retryTimer)
        m_retryTimer->stop();
    m_retryTimer = std::move(timer);
}

void AppState::_scheduleRetry() {
    // A folder given up, unreadable files or an outside change wait for the user instead.
    if (!m_storage || !m_savesWithheld.isEmpty() || !m_retryTimer)
        return;
    constexpr std::chrono::seconds kLongest{30};
    // The current delay is what is shown as waiting. The next one doubles up to 30 s: 1, 2, 4, 8,
    // 16, 30, 30 s…
    m_retryWaiting = m_nextRetryDelay;
    m_nextRetryDelay = std::min(m_nextRetryDelay * 2, kLongest);
    m_retryTimer->start(m_retryWaiting, [this] { _retry(); });
}

void AppState::_retry() {
    // Zero means no retry is pending; saveBeforeQuit() relies on this.
    m_retryWaiting = std::chrono::seconds{0};
    // The newest data, as any change would save it; nothing when saving waits for the user.
    _save();
    emit saveStatusChanged();
}

void AppState::_stopRetrying() {
    if (m_retryTimer)
        m_retryTimer->stop();
    m_retryWaiting = std::chrono::seconds{0};
    // The next failure starts a new series at 1 s.
    m_nextRetryDelay = std::chrono::seconds{1};
}

// Only a pending retry leads to one last blocking save here. It does not schedule another, and it
// is skipped while saving waits for the user.
void AppState::saveBeforeQuit() {
    waitForSaves();
    if (m_retryWaiting.count() == 0 || !m_storage)
        return;
    _stopRetrying();
    if (!m_savesWithheld.isEmpty() || !m_outsideChanged.isEmpty())
        return;
    _saveAndWait(false);
}

void AppState::waitForSaves() {
    if (!m_storage)
        return;
    // Blocks until the storage has finished the snapshots queued so far.
    m_storage->waitForSaves();
    // The storage reports finished saves through queued calls; deliver them now so the
    // outcome of every save is logged and recorded before this returns (e.g. at quit).
    QCoreApplication::sendPostedEvents(m_storage, QEvent::MetaCall);
}

// ---- other writers and outside changes -------------------------------------------------

std::optional<QString> AppState::_claimFolder() {
    // The storage answers with a refusal text when another program holds the folder, and with
    // nothing once it is claimed.
    std::optional<QString> refused = m_storage->claimFolder();
    if (!refused) {
        _setReadOnly(QString());
        return std::nullopt;
    }
    // Another program holds the folder: show what is there, write nothing, not even an
    // empty data set.
    _applyData(m_storage->hasData() ? m_storage->load() : StorageData{});
    // The data on show came from disk or is empty and must not be written, so it counts as saved.
    _markSaved(m_changeCount);
    _setWithheld(*refused);
    _setReadOnly(*refused);
    return refused;
}

// The claim timer is made on the first refusal and then calls retryClaim() every kClaimRetry until
// a reason of "" stops it.
void AppState::_setReadOnly(const QString& reason) {
    if (!reason.isEmpty() && !m_claimTimer) {
        m_claimTimer = new QTimer(this);
        m_claimTimer->setInterval(kClaimRetry);
        connect(m_claimTimer, &QTimer::timeout, this, &AppState::retryClaim);
    }
    if (m_claimTimer) {
        if (reason.isEmpty())
            m_claimTimer->stop();
        else if (!m_claimTimer->isActive())
            m_claimTimer->start();
    }
    // The timer is handled before this check, so a repeated refusal with the same text still keeps
    // it running.
    if (m_readOnlyReason == reason)
        return;
    m_readOnlyReason = reason;
    emit saveStatusChanged();
}

// Runs only while read-only. On success the folder's current files replace what was shown, since
// the other program may have written them.
void AppState::retryClaim() {
    if (!m_storage || m_readOnlyReason.isEmpty())
        return;
    const std::optional<QString> refused = m_storage->claimFolder();
    if (refused) {
        // Still in use: the message may name another process now.
        _setWithheld(*refused);
        _setReadOnly(*refused);
        return;
    }
    // The other program has let go: what it wrote is the data set now.
    _setWithheld(QString());
    // Outside changes seen before the claim are superseded by the load that follows.
    m_outsideChanged.clear();
    if (m_storage->hasData())
        _loadFromStorage();
    else
        _installEmptyAndSave();
    _setReadOnly(QString());
    emit changed(kAllDataParts);
    emit saveStatusChanged();
}

// Checked first by every commit and by undo and redo. A refused edit changes nothing and only
// emits editRefused.
bool AppState::_refuseEdit() {
    if (m_readOnlyReason.isEmpty())
        return false;
    emit editRefused(m_readOnlyReason);
    return true;
}

// Changes still in flight to a working storage count as 0. Only a hold or an error makes the gap
// count, e.g. counter 12, saved 9, outside change pending → 3, capped at INT_MAX.
int AppState::unwrittenChanges() const {
    if (!m_storage || m_changeCount <= m_savedChangeCount)
        return 0;
    const bool blocked = !m_savesWithheld.isEmpty() || !m_outsideChanged.isEmpty() ||
                         !m_fallbackNotice.isEmpty() || !m_lastSaveError.isEmpty();
    return blocked ? int(std::min<quint64>(m_changeCount - m_savedChangeCount, INT_MAX)) : 0;
}

std::optional<QString> AppState::saveCopyTo(const QString& folder) {
    if (!m_storage)
        return QStringLiteral("No data folder has been set up yet");
    // Both paths are cleaned and made absolute before comparing, so "dir/" and "dir" count as the
    // same folder.
    const QString target = QDir::cleanPath(folder);
    if (QFileInfo(target).absoluteFilePath() ==
        QFileInfo(QDir::cleanPath(m_storage->folder())).absoluteFilePath())
        return QStringLiteral("%1 is the folder the data set is open from; choose another folder "
                              "for the copy")
            .arg(target);
    if (const std::optional<QString> refusal = checkDataFolder(target))
        return refusal;
    // A folder already holding a data set is refused, so the copy never mixes with or overwrites
    // another set.
    if (CsvStorage::_scanForSuffix(target))
        return QStringLiteral("%1 holds a data set already; choose an empty folder for the copy")
            .arg(target);
    AtomicFileWriter writer;
    // Written at once with its own writer and a fresh timestamp suffix, apart from the storage's
    // save queue and its holds.
    return saveDataSet(target, CsvStorage::_timestamp(), _snapshot(), writer);
}

void AppState::_onOutsideChange(const QStringList& names) {
    // Names already listed are not added again. If nothing new arrives, no notice is sent.
    QStringList merged = m_outsideChanged;
    for (const QString& n : names)
        if (!merged.contains(n))
            merged.append(n);
    if (merged == m_outsideChanged)
        return;
    m_outsideChanged = merged;
    // A new outside change makes an earlier reload's loss message stale.
    m_reloadLoss.clear();
    _stopRetrying(); // the user decides first
    emit saveStatusChanged();
}

QStringList AppState::_unsavedFiles() const {
    QStringList names;
    for (datafiles::DataFile file : datafiles::kAllFiles) {
        // A file whose last change stamp is above the saved count holds changes not on disk. For
        // example, expense stamped 15 with 12 saved is listed.
        if (m_fileChangedAt[size_t(file)] > m_savedChangeCount)
            names.append(
                QFileInfo(datafiles::filePath(m_storage->folder(), file, m_storage->suffix()))
                    .fileName());
    }
    return names;
}

void AppState::reloadOutside() {
    if (!m_storage)
        return;
    waitForSaves();
    // Must come before the load: _loadFromStorage() marks every change saved, after which no file
    // would be listed.
    const QStringList lost = _unsavedFiles();
    m_outsideChanged.clear();
    _loadFromStorage();
    m_reloadLoss = lost.isEmpty()
                       ? QString()
                       : QStringLiteral("Your unsaved changes to %1 were replaced by the reloaded "
                                        "files.")
                             .arg(lost.join(QStringLiteral(", ")));
    emit changed(kAllDataParts);
    emit saveStatusChanged();
    _clearHistory(QStringLiteral("The files were reloaded: earlier changes can no longer be "
                                 "undone"));
}

// The user accepts the fallback values read at load, which lifts that hold and saves them.
void AppState::saveWithTheseValues() {
    if (m_fallbackNotice.isEmpty())
        return;
    m_fallbackNotice.clear();
    emit saveStatusChanged();
    _save();
}

void AppState::keepMine() {
    if (!m_storage || m_outsideChanged.isEmpty())
        return;
    waitForSaves();
    // The storage is told to take the files as they now are, so the save that follows writes over
    // the outside edits.
    m_storage->acceptOutsideChanges();
    m_outsideChanged.clear();
    m_reloadLoss.clear();
    emit saveStatusChanged();
    _save();
}

// written overrides parts for the file stamps. A goal edit, for instance, stamps both the goals
// and the networth files. Every call asks for a save.
void AppState::_changed(StateParts parts, std::optional<StateParts> written) {
    // One stamp per data file, indexed by the file's enum value.
    static_assert(std::tuple_size_v<decltype(m_fileChangedAt)> == datafiles::kAllFiles.size());
    ++m_changeCount;
    for (datafiles::DataFile file : filesOf(written.value_or(parts)))
        m_fileChangedAt[size_t(file)] = m_changeCount;
    emit changed(parts);
    _save();
}

// ---- changing operations ---------------------------------------------------------------

namespace {

// The texts of the steps: labels complete "Undo …", notices say what happened.
QString quoted(const QString& name) {
    constexpr qsizetype kLongest = 40;
    // Blanks are collapsed, and a name over 40 characters keeps 39 and ends in "…", so the quoted
    // name has at most 40.
    const QString t = name.simplified();
    return QStringLiteral("“") + (t.size() > kLongest ? t.left(kLongest - 1) + QChar(0x2026) : t) +
           QStringLiteral("”");
}

QString counted(qsizetype n, const QString& one, const QString& many) {
    // counted(1, "item", "items") gives "1 item"; counted(3, …) gives "3 items".
    return QString::number(n) + QLatin1Char(' ') + (n == 1 ? one : many);
}

QString capitalized(const QString& s) {
    return s.isEmpty() ? s : s.left(1).toUpper() + s.mid(1);
}

template <typename T> QString kindWord(const T&);
template <> QString kindWord(const ExpenseItem&) {
    return QStringLiteral("expense");
}
template <> QString kindWord(const IncomeItem&) {
    return QStringLiteral("income");
}
template <> QString kindWord(const NetWorthItem& item) {
    // A net-worth item is named by its own type in lower case, e.g. "Asset" → "asset".
    return item.type.isEmpty() ? QStringLiteral("net-worth item") : item.type.toLower();
}

// Falls back from description to category to the item's month, e.g. "of " plus the month label.
template <typename T> QString itemName(const T& item) {
    if (!item.description.trimmed().isEmpty())
        return quoted(item.description);
    if (!item.category.trimmed().isEmpty())
        return quoted(item.category);
    return QStringLiteral("of ") + monthLabel(item.monthYear);
}

template <typename T> QString kindsWord(const QList<T>&);
template <> QString kindsWord(const QList<ExpenseItem>&) {
    return QStringLiteral("expenses");
}
template <> QString kindsWord(const QList<IncomeItem>&) {
    return QStringLiteral("income items");
}
template <> QString kindsWord(const QList<NetWorthItem>&) {
    return QStringLiteral("net-worth items");
}

// One item is named; any other count, zero included, gives the count and the plural word.
template <typename T> ChangeText addText(const QList<T>& items) {
    if (items.size() == 1)
        return {QStringLiteral("add ") + kindWord(items.first()) + QLatin1Char(' ') +
                itemName(items.first())};
    return {QStringLiteral("add ") + QString::number(items.size()) + QLatin1Char(' ') +
            kindsWord(items)};
}

QString ruleName(const TransferRule& rule, const QList<Account>& accounts) {
    // Accounts are looked up by id. An id with no account shows as "?", and the joined pair is
    // quoted and shortened like any name.
    const auto name = [&accounts](qint64 id) {
        for (const Account& a : accounts) {
            if (a.id == id)
                return a.name.simplified();
        }
        return QStringLiteral("?");
    };
    return quoted(name(rule.fromAccountId) + QStringLiteral(" → ") + name(rule.toAccountId));
}

template <typename T> std::optional<T> withId(const QList<T>& list, qint64 id) {
    // Only the first record with the id is returned.
    for (const T& r : list) {
        if (r.id == id)
            return r;
    }
    return std::nullopt;
}

// The positions of the records with the id: ids are not guaranteed unique.
template <typename T> QList<qsizetype> positionsOf(const QList<T>& list, qint64 id) {
    QList<qsizetype> positions;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).id == id)
            positions.append(i);
    }
    return positions;
}

template <typename T> ItemEdit<T> updateEdit(const QList<T>& list, const T& item) {
    QList<qsizetype> positions = positionsOf(list, item.id);
    // Records already equal to the new one are left out, so an edit that changes nothing becomes
    // an empty edit.
    positions.removeIf([&](qsizetype p) { return list.at(p) == item; });
    return ItemEdit<T>::replaceAt(positions, QList<T>(positions.size(), item));
}

} // namespace

// The whole set and the optional parts are swapped, not copied, so afterwards the Change holds the
// values it replaced. _takeBack applies the same step again to reverse it.
void AppState::_apply(Change& c) {
    if (c.whole) {
        std::swap(m_data, *c.whole);
        m_expIndex.rebuild(m_data.expItems);
        m_incIndex.rebuild(m_data.incItems);
        m_nwIndex.rebuild(m_data.nwItems);
        // The currency is set from the swapped-in settings, so formatting follows an undo as well.
        setCurrentCurrency(m_data.tweaks.currency);
        return;
    }
    c.exp.apply(m_data.expItems, m_expIndex);
    c.inc.apply(m_data.incItems, m_incIndex);
    c.nw.apply(m_data.nwItems, m_nwIndex);
    const auto swapIn = [](auto& value, auto& current) {
        if (value)
            std::swap(*value, current);
    };
    swapIn(c.goals, m_data.goals);
    swapIn(c.efEntries, m_data.efEntries);
    swapIn(c.efTargetMonths, m_data.efTargetMonths);
    swapIn(c.plannedPct, m_data.plannedPct);
    swapIn(c.accounts, m_data.accounts);
    swapIn(c.transferRules, m_data.transferRules);
    if (c.tweaks) {
        std::swap(*c.tweaks, m_data.tweaks);
        setCurrentCurrency(m_data.tweaks.currency);
    }
}

void AppState::_commit(Change change, StateParts parts, const ChangeText& text,
                       std::optional<StateParts> written) {
    if (_refuseEdit())
        return;
    // The files are taken from the Change before unchanged parts are dropped, so the stamps follow
    // what the edit named.
    const StateParts files = written.value_or(change.parts());
    change.dropUnchanged(m_data);
    if (change.isEmpty()) {
        // A Change with nothing left makes no history step, yet the counter still rises and a save
        // is requested.
        _changed(parts, files);
        return;
    }
    _apply(change);
    // Pushing a new step is left to ChangeHistory; what it does with steps that could be redone is
    // not decided here.
    m_history.push({std::move(change), text, parts, files});
    ++m_historySerial;
    _changed(parts, files);
    emit historyChanged();
    if (!text.notice.isEmpty())
        emit historyNotice(text.notice, NoticeAction::Undo);
}

QString AppState::undoLabel() const {
    const ChangeHistory::Step* step = m_history.nextUndo();
    return step ? step->text.label : QString();
}

QString AppState::redoLabel() const {
    const ChangeHistory::Step* step = m_history.nextRedo();
    return step ? step->text.label : QString();
}

void AppState::undo() {
    _takeBack(true);
}

void AppState::redo() {
    _takeBack(false);
}

// Undo and redo share this path: the step is applied, then moved to the opposite stack, and
// counted and saved like any edit.
void AppState::_takeBack(bool undo) {
    if (_refuseEdit())
        return;
    std::optional<ChangeHistory::Step> step = undo ? m_history.takeUndo() : m_history.takeRedo();
    if (!step)
        return;
    _apply(step->change);
    const StateParts parts = step->parts;
    const StateParts written = step->written;
    const QString notice =
        (undo ? QStringLiteral("Undone: ") : QStringLiteral("Redone: ")) + step->text.label;
    if (undo)
        m_history.pushUndone(std::move(*step));
    else
        m_history.pushRedone(std::move(*step));
    ++m_historySerial;
    _changed(parts, written);
    emit historyChanged();
    // The notice's button reverses what it reports.
    emit historyNotice(notice, undo ? NoticeAction::Redo : NoticeAction::Undo);
}

void AppState::_clearHistory(const QString& notice) {
    // clear() returns false when there was nothing to forget; then no signal and no notice go out.
    if (!m_history.clear())
        return;
    ++m_historySerial;
    emit historyChanged();
    if (!notice.isEmpty())
        emit historyNotice(notice, NoticeAction::None);
}

// Replacing the whole set is one undoable step, like any edit.
void AppState::replaceDataSet(const StorageData& data, const ChangeText& text) {
    Change c;
    c.whole = std::make_shared<StorageData>(data);
    _commit(std::move(c), kAllDataParts, text);
}

void AppState::addExpItem(const ExpenseItem& item) {
    addExpItems({item});
}

void AppState::addIncItem(const IncomeItem& item) {
    addIncItems({item});
}

void AppState::addNwItem(const NetWorthItem& item) {
    addNwItems({item});
}

void AppState::addExpItems(const QList<ExpenseItem>& items, const std::optional<ChangeText>& text) {
    Change c;
    // The edit starts at the current list size, so the new items go after the existing ones.
    c.exp = ItemEdit<ExpenseItem>::append(m_data.expItems.size(), items);
    _commit(std::move(c), StatePart::ExpItems, text.value_or(addText(items)), StatePart::ExpItems);
}

void AppState::addIncItems(const QList<IncomeItem>& items, const std::optional<ChangeText>& text) {
    Change c;
    c.inc = ItemEdit<IncomeItem>::append(m_data.incItems.size(), items);
    _commit(std::move(c), StatePart::IncItems, text.value_or(addText(items)), StatePart::IncItems);
}

void AppState::addNwItems(const QList<NetWorthItem>& items, const std::optional<ChangeText>& text) {
    Change c;
    c.nw = ItemEdit<NetWorthItem>::append(m_data.nwItems.size(), items);
    _commit(std::move(c), StatePart::NwItems, text.value_or(addText(items)), StatePart::NwItems);
}

void AppState::updateExpItem(const ExpenseItem& item) {
    Change c;
    c.exp = updateEdit(m_data.expItems, item);
    _commit(std::move(c), StatePart::ExpItems,
            {QStringLiteral("edit ") + kindWord(item) + QLatin1Char(' ') + itemName(item)},
            StatePart::ExpItems);
}

void AppState::updateIncItem(const IncomeItem& item) {
    Change c;
    c.inc = updateEdit(m_data.incItems, item);
    _commit(std::move(c), StatePart::IncItems,
            {QStringLiteral("edit ") + kindWord(item) + QLatin1Char(' ') + itemName(item)},
            StatePart::IncItems);
}

void AppState::updateNwItem(const NetWorthItem& item) {
    Change c;
    c.nw = updateEdit(m_data.nwItems, item);
    _commit(std::move(c), StatePart::NwItems,
            {QStringLiteral("edit ") + kindWord(item) + QLatin1Char(' ') + itemName(item)},
            StatePart::NwItems);
}

namespace {
// One scan finds the records and names the step.
template <typename T> std::pair<ItemEdit<T>, ChangeText> deletion(const QList<T>& list, qint64 id) {
    QList<qsizetype> positions = positionsOf(list, id);
    // An id with no record gives an empty edit, which _commit records as no step.
    if (positions.isEmpty())
        return {ItemEdit<T>(), {QStringLiteral("delete item")}};
    // The label names the first record with the id, although all of them are removed.
    const T& item = list.at(positions.constFirst());
    const QString what = kindWord(item) + QLatin1Char(' ') + itemName(item);
    return {ItemEdit<T>::removeAt(std::move(positions)),
            {QStringLiteral("delete ") + what, capitalized(what) + QStringLiteral(" deleted")}};
}
} // namespace

void AppState::deleteExpItem(qint64 id) {
    auto [edit, text] = deletion(m_data.expItems, id);
    Change c;
    c.exp = std::move(edit);
    _commit(std::move(c), StatePart::ExpItems, text, StatePart::ExpItems);
}

void AppState::deleteIncItem(qint64 id) {
    auto [edit, text] = deletion(m_data.incItems, id);
    Change c;
    c.inc = std::move(edit);
    _commit(std::move(c), StatePart::IncItems, text, StatePart::IncItems);
}

void AppState::deleteNwItem(qint64 id) {
    auto [edit, text] = deletion(m_data.nwItems, id);
    Change c;
    c.nw = std::move(edit);
    _commit(std::move(c), StatePart::NwItems, text, StatePart::NwItems);
}

void AppState::addGoal(const Goal& goal) {
    Change c;
    // No written parts are given, so the files come from the parts the Change holds.
    c.goals = appended(m_data.goals, goal);
    _commit(std::move(c), StatePart::Goals, {QStringLiteral("add goal ") + quoted(goal.name)});
}

void AppState::updateGoal(const Goal& goal) {
    // The label keeps the old name, so "Undo edit goal …" names the goal as it was before the
    // edit.
    const std::optional<Goal> old = withId(m_data.goals, goal.id);
    Change c;
    c.goals = replacedById(m_data.goals, goal);
    // Only a real rename moves the links: a change of case or surrounding blanks still matches.
    if (old && !goalNameMatches(goal.name, old->name))
        c.nw = _relinkGoal(old->name, goal.name);
    _commit(std::move(c), StatePart::Goals | StatePart::NwItems,
            {QStringLiteral("edit goal ") + quoted(old ? old->name : goal.name)});
}

void AppState::deleteGoal(qint64 id) {
    const std::optional<Goal> old = withId(m_data.goals, id);
    Change c;
    c.goals = withoutId(m_data.goals, id);
    // Items linked to the deleted goal lose their link in the same step, so one undo restores the
    // goal and the links together.
    if (old)
        c.nw = _relinkGoal(old->name, std::nullopt);
    const QString name = quoted(old ? old->name : QString());
    QString notice = QStringLiteral("Goal ") + name + QStringLiteral(" deleted");
    if (!c.nw.isEmpty())
        notice += QStringLiteral(" · ") +
                  counted(c.nw.count(), QStringLiteral("item"), QStringLiteral("items")) +
                  QStringLiteral(" unlinked");
    _commit(std::move(c), StatePart::Goals | StatePart::NwItems,
            {QStringLiteral("delete goal ") + name, notice});
}

// Every item whose goal matches oldName by goalNameMatches() gets a copy with the new link. An
// empty result is an edit that changes nothing.
ItemEdit<NetWorthItem> AppState::_relinkGoal(const QString& oldName,
                                             const std::optional<QString>& link) const {
    QList<qsizetype> positions;
    QList<NetWorthItem> records;
    for (qsizetype i = 0; i < m_data.nwItems.size(); ++i) {
        const NetWorthItem& item = m_data.nwItems.at(i);
        if (goalNameMatches(item.goal, oldName)) {
            positions.append(i);
            records.append(item.copyWith(link));
        }
    }
    return ItemEdit<NetWorthItem>::replaceAt(std::move(positions), std::move(records));
}

void AppState::addEfEntry(const EFEntry& entry) {
    Change c;
    c.efEntries = appended(m_data.efEntries, entry);
    _commit(std::move(c), StatePart::EfEntries,
            {QStringLiteral("add emergency-fund entry for ") + monthLabel(entry.monthYear)});
}

void AppState::updateEfEntry(const EFEntry& entry) {
    const std::optional<EFEntry> old = withId(m_data.efEntries, entry.id);
    Change c;
    c.efEntries = replacedById(m_data.efEntries, entry);
    _commit(std::move(c), StatePart::EfEntries,
            {QStringLiteral("edit emergency-fund entry for ") +
             monthLabel(old ? old->monthYear : entry.monthYear)});
}

void AppState::deleteEfEntry(qint64 id) {
    const std::optional<EFEntry> old = withId(m_data.efEntries, id);
    const QString what = QStringLiteral("emergency-fund entry for ") +
                         (old ? monthLabel(old->monthYear) : QStringLiteral("?"));
    Change c;
    c.efEntries = withoutId(m_data.efEntries, id);
    _commit(std::move(c), StatePart::EfEntries,
            {QStringLiteral("delete ") + what, capitalized(what) + QStringLiteral(" deleted")});
}

std::optional<QString> AppState::restoreBackup(const QString& name) {
    if (!m_storage)
        return QStringLiteral("No data folder has been set up yet");
    // Refusals come in a fixed order: no storage, read-only, withheld, outside changes. The first
    // that applies is returned.
    if (!m_readOnlyReason.isEmpty())
        return m_readOnlyReason;
    if (!m_savesWithheld.isEmpty())
        return m_savesWithheld;
    if (!m_outsideChanged.isEmpty())
        return QStringLiteral("Choose first what to do with the files changed outside Pennaro");
    const QString folder = m_storage->folder();
    const std::optional<QString> suffix = backups::suffixOf(folder, name);
    if (!suffix)
        return QStringLiteral("The backup %1 holds no data set").arg(name);
    LoadReport report;
    const StorageData data = loadDataSet(backups::backupPath(folder, name), *suffix, &report);
    // A backup with an unreadable file is refused before anything in memory changes.
    if (report.hasUnreadable())
        return QStringLiteral("The backup %1 cannot be read: %2")
            .arg(name, report.firstUnreadable());
    // Queued snapshots of the data being replaced land first; then the restore's save backs
    // up the files as they are.
    waitForSaves();
    m_storage->backUpBeforeNextSave();
    replaceDataSet(data, {QStringLiteral("restore the backup of ") + backups::whenText(name),
                          QStringLiteral("Backup of ") + backups::whenText(name) +
                              QStringLiteral(" restored")});
    return std::nullopt;
}

void AppState::setEfTargetMonths(qint64 months) {
    Change c;
    c.efTargetMonths = months;
    // The count names itself in the label, e.g. 6 → "set the emergency-fund target to 6 months".
    _commit(std::move(c), StatePart::EfTarget,
            {QStringLiteral("set the emergency-fund target to ") +
             counted(months, QStringLiteral("month"), QStringLiteral("months"))});
}

void AppState::addAccount(const Account& account) {
    Change c;
    c.accounts = appended(m_data.accounts, account);
    _commit(std::move(c), StatePart::Accounts,
            {QStringLiteral("add account ") + quoted(account.name)});
}

void AppState::updateAccount(const Account& account) {
    const std::optional<Account> old = withId(m_data.accounts, account.id);
    Change c;
    c.accounts = replacedById(m_data.accounts, account);
    _commit(std::move(c), StatePart::Accounts,
            {QStringLiteral("edit account ") + quoted(old ? old->name : account.name)});
}

void AppState::deleteAccount(qint64 id) {
    const std::optional<Account> old = withId(m_data.accounts, id);
    // Rules from or to the account are removed in the same step, so one undo brings back both the
    // account and its rules.
    const auto touches = [id](const TransferRule& r) {
        return r.fromAccountId == id || r.toAccountId == id;
    };
    // Counted from the current rules before the Change is built, for the notice.
    const auto rules =
        std::count_if(m_data.transferRules.cbegin(), m_data.transferRules.cend(), touches);
    Change c;
    c.accounts = withoutId(m_data.accounts, id);
    c.transferRules = without(m_data.transferRules, touches);
    const QString name = quoted(old ? old->name : QString());
    QString notice = QStringLiteral("Account ") + name + QStringLiteral(" deleted");
    if (rules > 0)
        notice +=
            QStringLiteral(" · ") +
            counted(rules, QStringLiteral("transfer rule"), QStringLiteral("transfer rules")) +
            QStringLiteral(" removed");
    _commit(std::move(c), StatePart::Accounts | StatePart::Rules,
            {QStringLiteral("delete account ") + name, notice});
}

void AppState::addTransferRule(const TransferRule& rule) {
    Change c;
    c.transferRules = appended(m_data.transferRules, rule);
    _commit(std::move(c), StatePart::Rules,
            {QStringLiteral("add transfer rule ") + ruleName(rule, m_data.accounts)});
}

void AppState::updateTransferRule(const TransferRule& rule) {
    Change c;
    c.transferRules = replacedById(m_data.transferRules, rule);
    _commit(std::move(c), StatePart::Rules,
            {QStringLiteral("edit transfer rule ") + ruleName(rule, m_data.accounts)});
}

void AppState::deleteTransferRule(qint64 id) {
    const std::optional<TransferRule> old = withId(m_data.transferRules, id);
    const QString name = old ? ruleName(*old, m_data.accounts) : quoted(QString());
    Change c;
    c.transferRules = withoutId(m_data.transferRules, id);
    _commit(std::move(c), StatePart::Rules,
            {QStringLiteral("delete transfer rule ") + name,
             QStringLiteral("Transfer rule ") + name + QStringLiteral(" deleted")});
}

void AppState::setTweaks(const AppTweaks& tweaks) {
    const bool currency = tweaks.currency != m_data.tweaks.currency;
    const bool accent = tweaks.accentColor != m_data.tweaks.accentColor;
    // Only a change of exactly one of the two gets a specific label; both or neither read "change
    // settings".
    QString label = QStringLiteral("change settings");
    if (currency && !accent)
        label = QStringLiteral("change the currency to ") + tweaks.currency;
    else if (accent && !currency)
        label = QStringLiteral("change the accent colour");
    Change c;
    c.tweaks = tweaks;
    _commit(std::move(c), StatePart::Settings, {label});
}

void AppState::setAssetPlannedPct(const QString& category, double pct) {
    // The whole planned table goes into the Change with one category set, so undo swaps it back as
    // a whole.
    PlannedPct next = m_data.plannedPct;
    next.set(category, pct);
    Change c;
    c.plannedPct = next;
    _commit(std::move(c), StatePart::Planned,
            {QStringLiteral("set the planned share of ") + quoted(category) +
             QStringLiteral(" to ") + QString::number(pct) + QStringLiteral(" %")});
}

// ---- navigation ------------------------------------------------------------------------

void AppState::setPage(const QString& key) {
    m_page = key;
    emit changed(StatePart::Page);
}

void AppState::setMonthIdx(int index) {
    // An index outside the month list is ignored, with no signal.
    if (index < 0 || index >= kMonths().size())
        return;
    m_monthIdx = index;
    emit changed(StatePart::Month);
}

void AppState::goToExpenseFiltered(const std::optional<QString>& category) {
    // The target page picks the pending filter up once through consumePendingExpFilter().
    m_pendingExpFilter = category;
    m_page = pageKey(Page::Expense);
    emit changed(StatePart::Page | StatePart::Filters);
}

void AppState::goToIncomeFiltered(const std::optional<QString>& category) {
    m_pendingIncFilter = category;
    m_page = pageKey(Page::Income);
    emit changed(StatePart::Page | StatePart::Filters);
}

void AppState::goToNetWorthFiltered(const std::optional<QString>& category,
                                    const std::optional<QString>& type) {
    m_pendingNwCategory = category;
    m_pendingNwType = type;
    m_page = pageKey(Page::NetWorth);
    emit changed(StatePart::Page | StatePart::Filters);
}

std::optional<QString> AppState::consumePendingExpFilter() {
    // Returns the pending value and leaves none behind, so a second call gives nullopt.
    return std::exchange(m_pendingExpFilter, std::nullopt);
}

std::optional<QString> AppState::consumePendingIncFilter() {
    return std::exchange(m_pendingIncFilter, std::nullopt);
}

std::pair<std::optional<QString>, std::optional<QString>> AppState::consumePendingNwFilter() {
    return {std::exchange(m_pendingNwCategory, std::nullopt),
            std::exchange(m_pendingNwType, std::nullopt)};
}

// ---- derived views ---------------------------------------------------------------------

QString AppState::curMonth() const {
    // value() gives an empty key for an index beyond the list.
    return kMonths().value(m_monthIdx);
}

QList<ExpenseItem> AppState::curExpItems() const {
    return m_expIndex.inMonth(m_data.expItems, curMonth());
}

QList<IncomeItem> AppState::curIncItems() const {
    return m_incIndex.inMonth(m_data.incItems, curMonth());
}

QList<NetWorthItem> AppState::curNwItems() const {
    return m_nwIndex.inMonth(m_data.nwItems, curMonth());
}

QStringList AppState::expCategories() const {
    return m_expIndex.categories();
}

QStringList AppState::incCategories() const {
    return m_incIndex.categories();
}

QStringList AppState::nwCategories() const {
    return m_nwIndex.categories();
}

// Both views compare every linked item of the month with every goal: fold each name once.
namespace {
struct FoldedLinks {
    // Each key is foldName() of the name, so comparing keys compares folded names.
    QStringList goalKeys; // per goal, in list order
    QStringList itemKeys; // per item of the month; empty when the item names no goal
};

FoldedLinks foldLinks(const QList<Goal>& goals, const QList<NetWorthItem>& items) {
    FoldedLinks f;
    f.goalKeys.reserve(goals.size());
    for (const Goal& g : goals)
        f.goalKeys.append(foldName(g.name));
    f.itemKeys.reserve(items.size());
    for (const NetWorthItem& item : items)
        f.itemKeys.append(item.goal ? foldName(*item.goal) : QString());
    return f;
}
} // namespace

QList<Goal> AppState::resolvedGoals() const {
    const QList<NetWorthItem> items = curNwItems();
    const FoldedLinks keys = foldLinks(m_data.goals, items);
    QList<Goal> out;
    out.reserve(m_data.goals.size());
    for (qsizetype g = 0; g < m_data.goals.size(); ++g) {
        bool linked = false;
        double sum = 0;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const QString& link = keys.itemKeys.at(i);
            // Every goal whose folded name equals the link gets the amount. For example, items of
            // 100 and 250 linked to "Car" give that goal 350.
            if (!link.isEmpty() && link == keys.goalKeys.at(g)) {
                linked = true;
                sum += items.at(i).amount;
            }
        }
        // A goal with no linked item this month is returned as stored.
        out.append(linked ? m_data.goals.at(g).copyWith(sum) : m_data.goals.at(g));
    }
    return out;
}

QList<std::pair<qint64, int>> AppState::goalNwLinkCounts() const {
    const QList<NetWorthItem> items = curNwItems();
    const FoldedLinks keys = foldLinks(m_data.goals, items);
    QList<std::pair<qint64, int>> counts;
    // Goals with no linked item of the month do not appear in the result.
    for (const QString& link : keys.itemKeys) {
        if (link.isEmpty())
            continue;
        // The first goal in list order whose name matches, as goalFor decides.
        const qsizetype g = keys.goalKeys.indexOf(link);
        if (g < 0)
            continue;
        const qint64 id = m_data.goals.at(g).id;
        auto it = std::find_if(counts.begin(), counts.end(),
                               [id](const auto& entry) { return entry.first == id; });
        if (it != counts.end())
            ++it->second;
        else
            counts.append({id, 1});
    }
    return counts;
}

QString AppState::folderDisplayPath() const {
    // With no storage there is no folder, and the path is "".
    return m_storage ? m_storage->folderDisplay() : QString();
}

} // namespace pno
