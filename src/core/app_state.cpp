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
    if (parts.testFlag(StatePart::Loaded))
        return {datafiles::kAllFiles.begin(), datafiles::kAllFiles.end()};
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

template <typename T> QList<T> appended(const QList<T>& list, const T& record) {
    QList<T> next = list;
    next.append(record);
    return next;
}

template <typename T> QList<T> appendedAll(const QList<T>& list, const QList<T>& records) {
    QList<T> next = list;
    next.append(records);
    return next;
}

// Every record carrying the id is replaced: ids are not guaranteed unique.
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

template <typename T> QList<T> withoutId(const QList<T>& list, qint64 id) {
    return without(list, [id](const T& r) { return r.id == id; });
}

// Item changes keep the kind's index in step, so the derived views never rescan every item.
// They change the list in place: a list that a screen or a pending save still holds is
// shared and gets copied on the first write, so what they hold never changes, and one that
// nobody else holds is not copied at all.
template <typename T> void addItems(QList<T>& list, ItemIndex<T>& index, const QList<T>& items) {
    list.append(items);
    index.appended(list, items.size());
}

template <typename T> void updateItem(QList<T>& list, ItemIndex<T>& index, const T& item) {
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).id == item.id) {
            index.replaced(list.at(i), item, i);
            list[i] = item;
        }
    }
}

template <typename T> void deleteItem(QList<T>& list, ItemIndex<T>& index, qint64 id) {
    QList<T> removed;
    QList<qsizetype> positions;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).id == id) {
            removed.append(list.at(i));
            positions.append(i);
        }
    }
    if (removed.isEmpty())
        return;
    list.removeIf([id](const T& r) { return r.id == id; });
    index.removed(removed, positions);
}

std::optional<Goal> firstWithId(const QList<Goal>& goals, qint64 id) {
    for (const Goal& g : goals) {
        if (g.id == id)
            return g;
    }
    return std::nullopt;
}

// The reason shown while saves are held back, or empty when every existing file was read.
QString withheldReason(const LoadReport& report) {
    for (const FileLoadReport& f : report.files) {
        if (f.readError) {
            return fileProblemText(FileProblem::Unreadable, f.path, *f.readError,
                                   qEnvironmentVariable("HOME"));
        }
    }
    return {};
}

} // namespace

AppState::AppState(QObject* parent)
    : QObject(parent), m_page(pageKey(Page::Dashboard)), m_retryTimer(makeRetryTimer()) {}

AppState::~AppState() = default;

// ---- start-up and data set -------------------------------------------------------------

void AppState::_attach(CsvStorage* storage) {
    if (m_storage == storage)
        return;
    if (m_storage)
        disconnect(m_storage, nullptr, this, nullptr);
    m_storage = storage;
    m_tickets.clear();
    m_earlyReported.clear();
    m_ticketChangeCount.clear();
    m_outsideChanged.clear();
    if (m_storage) {
        connect(m_storage, &CsvStorage::saveFinished, this, &AppState::_onSaveFinished);
        connect(m_storage, &CsvStorage::outsideChange, this, &AppState::_onOutsideChange);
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

std::optional<QString> AppState::_installEmptyAndSave() {
    _applyData(StorageData{});
    return _saveAndWait(true);
}

std::optional<QString> AppState::_saveAndWait(bool retryOnFailure) {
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
    return error;
}

void AppState::pickAndChangeFolder(FolderChangeDone done) {
    if (!m_storage) {
        if (done)
            done(std::nullopt, QStringLiteral("No data folder has been set up yet"));
        return;
    }
    QPointer<AppState> self(this);
    m_storage->pickFolder([self, done = std::move(done)](std::optional<QString> path) {
        if (!self)
            return;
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
        if (const std::optional<QString> error = storage->setFolder(*path)) {
            // The data in memory belongs to the old folder: keep saving it there.
            storage->restoreFolder(oldFolder, oldSuffix);
            finish(std::nullopt, *error);
            return;
        }
        self->_setWithheld(QString());
        self->m_outsideChanged.clear();
        if (const auto refused = self->_claimFolder()) {
            emit self->changed(kAllDataParts);
            finish(storage->hasData() ? FolderChangeResult::loaded : FolderChangeResult::reset,
                   *refused);
        } else if (storage->hasData()) {
            const std::optional<QString> error = self->_loadFromStorage();
            emit self->changed(kAllDataParts);
            finish(FolderChangeResult::loaded, error.value_or(QString()));
        } else {
            const std::optional<QString> error = self->_installEmptyAndSave();
            emit self->changed(kAllDataParts);
            finish(FolderChangeResult::reset, error.value_or(QString()));
        }
    });
}

void AppState::_applyData(const StorageData& data) {
    m_data = data;
    m_fallbackNotice.clear(); // set again by a load that finds such cells
    m_expIndex.rebuild(m_data.expItems);
    m_incIndex.rebuild(m_data.incItems);
    m_nwIndex.rebuild(m_data.nwItems);
    setCurrentCurrency(m_data.tweaks.currency);
}

void AppState::_save() {
    if (!m_storage || !m_savesWithheld.isEmpty() || !m_outsideChanged.isEmpty() ||
        !m_fallbackNotice.isEmpty())
        return;
    m_requesting = true;
    const quint64 ticket = m_storage->save(_snapshot());
    m_requesting = false;
    if (m_earlyReported.remove(ticket)) {
        return;
    }
    m_tickets.insert(ticket);
    m_ticketChangeCount.insert(ticket, m_changeCount);
}

void AppState::_markSaved(quint64 changeCount) {
    m_savedChangeCount = std::max(m_savedChangeCount, changeCount);
}

void AppState::_onSaveFinished(quint64 ticket, bool ok, const QString& error) {
    if (!m_tickets.remove(ticket)) {
        // A report delivered from inside save() can only be for the request being made.
        if (!m_requesting)
            return;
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
    if (m_retryTimer)
        m_retryTimer->stop();
    m_retryTimer = std::move(timer);
}

void AppState::_scheduleRetry() {
    // A folder given up, unreadable files or an outside change wait for the user instead.
    if (!m_storage || !m_savesWithheld.isEmpty() || !m_retryTimer)
        return;
    constexpr std::chrono::seconds kLongest{30};
    m_retryWaiting = m_nextRetryDelay;
    m_nextRetryDelay = std::min(m_nextRetryDelay * 2, kLongest);
    m_retryTimer->start(m_retryWaiting, [this] { _retry(); });
}

void AppState::_retry() {
    m_retryWaiting = std::chrono::seconds{0};
    // The newest data, as any change would save it; nothing when saving waits for the user.
    _save();
    emit saveStatusChanged();
}

void AppState::_stopRetrying() {
    if (m_retryTimer)
        m_retryTimer->stop();
    m_retryWaiting = std::chrono::seconds{0};
    m_nextRetryDelay = std::chrono::seconds{1};
}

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
    m_storage->waitForSaves();
    // The storage reports finished saves through queued calls; deliver them now so the
    // outcome of every save is logged and recorded before this returns (e.g. at quit).
    QCoreApplication::sendPostedEvents(m_storage, QEvent::MetaCall);
}

// ---- other writers and outside changes -------------------------------------------------

std::optional<QString> AppState::_claimFolder() {
    std::optional<QString> refused = m_storage->claimFolder();
    if (!refused) {
        _setReadOnly(QString());
        return std::nullopt;
    }
    // Another program holds the folder: show what is there, write nothing, not even an
    // empty data set.
    _applyData(m_storage->hasData() ? m_storage->load() : StorageData{});
    _markSaved(m_changeCount);
    _setWithheld(*refused);
    _setReadOnly(*refused);
    return refused;
}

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
    if (m_readOnlyReason == reason)
        return;
    m_readOnlyReason = reason;
    emit saveStatusChanged();
}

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
    m_outsideChanged.clear();
    if (m_storage->hasData())
        _loadFromStorage();
    else
        _installEmptyAndSave();
    _setReadOnly(QString());
    emit changed(kAllDataParts);
    emit saveStatusChanged();
}

bool AppState::_refuseEdit() {
    if (m_readOnlyReason.isEmpty())
        return false;
    emit editRefused(m_readOnlyReason);
    return true;
}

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
    const QString target = QDir::cleanPath(folder);
    if (QFileInfo(target).absoluteFilePath() ==
        QFileInfo(QDir::cleanPath(m_storage->folder())).absoluteFilePath())
        return QStringLiteral("%1 is the folder the data set is open from; choose another folder "
                              "for the copy")
            .arg(target);
    if (const std::optional<QString> refusal = checkDataFolder(target))
        return refusal;
    if (CsvStorage::_scanForSuffix(target))
        return QStringLiteral("%1 holds a data set already; choose an empty folder for the copy")
            .arg(target);
    AtomicFileWriter writer;
    return saveDataSet(target, CsvStorage::_timestamp(), _snapshot(), writer);
}

void AppState::_onOutsideChange(const QStringList& names) {
    QStringList merged = m_outsideChanged;
    for (const QString& n : names)
        if (!merged.contains(n))
            merged.append(n);
    if (merged == m_outsideChanged)
        return;
    m_outsideChanged = merged;
    m_reloadLoss.clear();
    _stopRetrying(); // the user decides first
    emit saveStatusChanged();
}

QStringList AppState::_unsavedFiles() const {
    QStringList names;
    for (datafiles::DataFile file : datafiles::kAllFiles) {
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
}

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
    m_storage->acceptOutsideChanges();
    m_outsideChanged.clear();
    m_reloadLoss.clear();
    emit saveStatusChanged();
    _save();
}

void AppState::_changed(StateParts parts, std::optional<StateParts> written) {
    static_assert(std::tuple_size_v<decltype(m_fileChangedAt)> == datafiles::kAllFiles.size());
    ++m_changeCount;
    for (datafiles::DataFile file : filesOf(written.value_or(parts)))
        m_fileChangedAt[size_t(file)] = m_changeCount;
    emit changed(parts);
    _save();
}

// ---- changing operations ---------------------------------------------------------------

void AppState::addExpItem(const ExpenseItem& item) {
    if (_refuseEdit())
        return;
    addItems(m_data.expItems, m_expIndex, {item});
    _changed(StatePart::ExpItems);
}

void AppState::addIncItem(const IncomeItem& item) {
    if (_refuseEdit())
        return;
    addItems(m_data.incItems, m_incIndex, {item});
    _changed(StatePart::IncItems);
}

void AppState::addNwItem(const NetWorthItem& item) {
    if (_refuseEdit())
        return;
    addItems(m_data.nwItems, m_nwIndex, {item});
    _changed(StatePart::NwItems);
}

void AppState::addExpItems(const QList<ExpenseItem>& items) {
    if (_refuseEdit())
        return;
    addItems(m_data.expItems, m_expIndex, items);
    _changed(StatePart::ExpItems);
}

void AppState::addIncItems(const QList<IncomeItem>& items) {
    if (_refuseEdit())
        return;
    addItems(m_data.incItems, m_incIndex, items);
    _changed(StatePart::IncItems);
}

void AppState::addNwItems(const QList<NetWorthItem>& items) {
    if (_refuseEdit())
        return;
    addItems(m_data.nwItems, m_nwIndex, items);
    _changed(StatePart::NwItems);
}

void AppState::updateExpItem(const ExpenseItem& item) {
    if (_refuseEdit())
        return;
    updateItem(m_data.expItems, m_expIndex, item);
    _changed(StatePart::ExpItems);
}

void AppState::updateIncItem(const IncomeItem& item) {
    if (_refuseEdit())
        return;
    updateItem(m_data.incItems, m_incIndex, item);
    _changed(StatePart::IncItems);
}

void AppState::updateNwItem(const NetWorthItem& item) {
    if (_refuseEdit())
        return;
    updateItem(m_data.nwItems, m_nwIndex, item);
    _changed(StatePart::NwItems);
}

void AppState::deleteExpItem(qint64 id) {
    if (_refuseEdit())
        return;
    deleteItem(m_data.expItems, m_expIndex, id);
    _changed(StatePart::ExpItems);
}

void AppState::deleteIncItem(qint64 id) {
    if (_refuseEdit())
        return;
    deleteItem(m_data.incItems, m_incIndex, id);
    _changed(StatePart::IncItems);
}

void AppState::deleteNwItem(qint64 id) {
    if (_refuseEdit())
        return;
    deleteItem(m_data.nwItems, m_nwIndex, id);
    _changed(StatePart::NwItems);
}

void AppState::addGoal(const Goal& goal) {
    if (_refuseEdit())
        return;
    m_data.goals = appended(m_data.goals, goal);
    _changed(StatePart::Goals);
}

void AppState::updateGoal(const Goal& goal) {
    if (_refuseEdit())
        return;
    const std::optional<Goal> old = firstWithId(m_data.goals, goal.id);
    m_data.goals = replacedById(m_data.goals, goal);
    // Only a real rename moves the links: a change of case or surrounding blanks still matches.
    const bool relinked =
        old && !goalNameMatches(goal.name, old->name) && _relinkGoal(old->name, goal.name);
    _changed(StatePart::Goals | StatePart::NwItems,
             relinked ? StatePart::Goals | StatePart::NwItems : StateParts(StatePart::Goals));
}

void AppState::deleteGoal(qint64 id) {
    if (_refuseEdit())
        return;
    const std::optional<Goal> old = firstWithId(m_data.goals, id);
    m_data.goals = withoutId(m_data.goals, id);
    const bool unlinked = old && _relinkGoal(old->name, std::nullopt);
    _changed(StatePart::Goals | StatePart::NwItems,
             unlinked ? StatePart::Goals | StatePart::NwItems : StateParts(StatePart::Goals));
}

bool AppState::_relinkGoal(const QString& oldName, const std::optional<QString>& link) {
    const auto linked = [&](const NetWorthItem& item) {
        return goalNameMatches(item.goal, oldName);
    };
    if (std::none_of(m_data.nwItems.cbegin(), m_data.nwItems.cend(), linked))
        return false;
    QList<NetWorthItem> next;
    next.reserve(m_data.nwItems.size());
    for (const NetWorthItem& item : std::as_const(m_data.nwItems))
        next.append(linked(item) ? item.copyWith(link) : item);
    m_data.nwItems = next;
    return true;
}

void AppState::addEfEntry(const EFEntry& entry) {
    if (_refuseEdit())
        return;
    m_data.efEntries = appended(m_data.efEntries, entry);
    _changed(StatePart::EfEntries);
}

void AppState::updateEfEntry(const EFEntry& entry) {
    m_data.efEntries = replacedById(m_data.efEntries, entry);
    _changed(StatePart::EfEntries);
}

void AppState::deleteEfEntry(qint64 id) {
    m_data.efEntries = withoutId(m_data.efEntries, id);
    _changed(StatePart::EfEntries);
}

std::optional<QString> AppState::restoreBackup(const QString& name) {
    if (!m_storage)
        return QStringLiteral("No data folder has been set up yet");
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
    if (report.hasUnreadable())
        return QStringLiteral("The backup %1 cannot be read: %2")
            .arg(name, report.firstUnreadable());
    // Queued snapshots of the data being replaced land first; then the restore's save backs
    // up the files as they are.
    waitForSaves();
    m_storage->backUpBeforeNextSave();
    _applyData(data);
    _changed(kAllDataParts);
    return std::nullopt;
}

void AppState::setEfTargetMonths(qint64 months) {
    if (_refuseEdit())
        return;
    m_data.efTargetMonths = months;
    _changed(StatePart::EfTarget);
}

void AppState::addAccount(const Account& account) {
    if (_refuseEdit())
        return;
    m_data.accounts = appended(m_data.accounts, account);
    _changed(StatePart::Accounts);
}

void AppState::updateAccount(const Account& account) {
    if (_refuseEdit())
        return;
    m_data.accounts = replacedById(m_data.accounts, account);
    _changed(StatePart::Accounts);
}

void AppState::deleteAccount(qint64 id) {
    if (_refuseEdit())
        return;
    m_data.accounts = withoutId(m_data.accounts, id);
    m_data.transferRules = without(m_data.transferRules, [id](const TransferRule& r) {
        return r.fromAccountId == id || r.toAccountId == id;
    });
    _changed(StatePart::Accounts | StatePart::Rules);
}

void AppState::addTransferRule(const TransferRule& rule) {
    if (_refuseEdit())
        return;
    m_data.transferRules = appended(m_data.transferRules, rule);
    _changed(StatePart::Rules);
}

void AppState::updateTransferRule(const TransferRule& rule) {
    if (_refuseEdit())
        return;
    m_data.transferRules = replacedById(m_data.transferRules, rule);
    _changed(StatePart::Rules);
}

void AppState::deleteTransferRule(qint64 id) {
    if (_refuseEdit())
        return;
    m_data.transferRules = withoutId(m_data.transferRules, id);
    _changed(StatePart::Rules);
}

void AppState::setTweaks(const AppTweaks& tweaks) {
    if (_refuseEdit())
        return;
    m_data.tweaks = tweaks;
    setCurrentCurrency(tweaks.currency);
    _changed(StatePart::Settings);
}

void AppState::setAssetPlannedPct(const QString& category, double pct) {
    if (_refuseEdit())
        return;
    PlannedPct next = m_data.plannedPct;
    next.set(category, pct);
    m_data.plannedPct = next;
    _changed(StatePart::Planned);
}

// ---- navigation ------------------------------------------------------------------------

void AppState::setPage(const QString& key) {
    m_page = key;
    emit changed(StatePart::Page);
}

void AppState::setMonthIdx(int index) {
    if (index < 0 || index >= kMonths().size())
        return;
    m_monthIdx = index;
    emit changed(StatePart::Month);
}

void AppState::goToExpenseFiltered(const std::optional<QString>& category) {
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
            if (!link.isEmpty() && link == keys.goalKeys.at(g)) {
                linked = true;
                sum += items.at(i).amount;
            }
        }
        out.append(linked ? m_data.goals.at(g).copyWith(sum) : m_data.goals.at(g));
    }
    return out;
}

QList<std::pair<qint64, int>> AppState::goalNwLinkCounts() const {
    const QList<NetWorthItem> items = curNwItems();
    const FoldedLinks keys = foldLinks(m_data.goals, items);
    QList<std::pair<qint64, int>> counts;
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
    return m_storage ? m_storage->folderDisplay() : QString();
}

} // namespace pno
