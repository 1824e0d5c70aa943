#pragma once

#include "change_history.h"
#include "item_index.h"
#include "models.h"
#include "retry_timer.h"
#include "state_parts.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class QTimer;

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace pno {

class CsvStorage;

// What the button of a change's notice does.
enum class NoticeAction { None, Undo, Redo };

// The single observable holder of the data set. Every changing operation records a step of
// the history, emits changed() synchronously and then starts a background save; navigation
// operations notify but never save and are no step. Derived views are computed on every
// read.
//
// Undo and redo. Every changing operation is one step of the history (ChangeHistory, at
// most 100 steps kept, in memory). An operation does not write m_data itself: it describes
// its new values in a Change and hands it to _commit(), which swaps them in, keeps the
// Change (now holding the old values) as the step, notifies, saves, and shows the notice.
// Undoing applies the step again (it swaps the old values back and then holds the new
// ones), and so does redoing: one code path, so an undo restores exactly what was there.
// A new operation records its step with one call:
//
//     void AppState::deleteEfEntry(qint64 id) {
//         Change c;
//         c.efEntries = withoutId(m_data.efEntries, id);   // small lists: the new list
//         _commit(std::move(c), StatePart::EfEntries,
//                 {QStringLiteral("delete emergency-fund entry …"),   // Undo/Redo label
//                  QStringLiteral("Emergency-fund entry … deleted")}); // notice; "" for none
//     }
//
// Item lists are not replaced but edited in place: give Change::exp / inc / nw an ItemEdit
// (append, insertAt, removeAt, replaceAt with the positions concerned), which keeps only the
// records and positions that change. A whole data set (a restore) goes in Change::whole, see
// replaceDataSet(). _commit's `parts` are the parts notified; the files rewritten are those
// the Change holds values for (or `written`, when given). Values equal to the data set's
// are dropped first, so a form saved unchanged is no step.
class AppState : public QObject {
    Q_OBJECT
public:
    explicit AppState(QObject* parent = nullptr);
    ~AppState() override;

    // Loads the data set of the storage's folder, or writes a fresh empty one there, then
    // marks the state loaded. Returns the error when the awaited save failed or a data file
    // could not be read (the state is loaded all the same; saves stay withheld then).
    std::optional<QString> init(CsvStorage* storage);

    using FolderChangeDone =
        std::function<void(std::optional<FolderChangeResult> result, const QString& error)>;
    // Asks for a folder and switches to it; result nothing when the chooser was cancelled.
    // error is the setFolder failure (result nothing), or with a result the failed save of
    // the fresh data set or the reason saves are withheld; empty when all went well.
    void pickAndChangeFolder(FolderChangeDone done);

    // Data fields.
    [[nodiscard]] const QList<NetWorthItem>& nwItems() const { return m_data.nwItems; }
    [[nodiscard]] const QList<IncomeItem>& incItems() const { return m_data.incItems; }
    [[nodiscard]] const QList<ExpenseItem>& expItems() const { return m_data.expItems; }
    [[nodiscard]] const QList<Goal>& goals() const { return m_data.goals; }
    [[nodiscard]] const QList<EFEntry>& efEntries() const { return m_data.efEntries; }
    [[nodiscard]] qint64 efTargetMonths() const { return m_data.efTargetMonths; }
    [[nodiscard]] const AppTweaks& tweaks() const { return m_data.tweaks; }
    [[nodiscard]] const PlannedPct& plannedPct() const { return m_data.plannedPct; }
    [[nodiscard]] const QList<Account>& accounts() const { return m_data.accounts; }
    [[nodiscard]] const QList<TransferRule>& transferRules() const { return m_data.transferRules; }
    [[nodiscard]] bool isLoaded() const { return m_isLoaded; }
    [[nodiscard]] CsvStorage* storage() const { return m_storage; }

    // Changing operations: each notifies, then saves, even when nothing matched.
    void addExpItem(const ExpenseItem& item);
    void addIncItem(const IncomeItem& item);
    void addNwItem(const NetWorthItem& item);
    // `text` names the step when the caller knows better ("copy March to April").
    void addExpItems(const QList<ExpenseItem>& items, const std::optional<ChangeText>& text = {});
    void addIncItems(const QList<IncomeItem>& items, const std::optional<ChangeText>& text = {});
    void addNwItems(const QList<NetWorthItem>& items, const std::optional<ChangeText>& text = {});
    void updateExpItem(const ExpenseItem& item);
    void updateIncItem(const IncomeItem& item);
    void updateNwItem(const NetWorthItem& item);
    void deleteExpItem(qint64 id);
    void deleteIncItem(qint64 id);
    void deleteNwItem(qint64 id);
    void addGoal(const Goal& goal);
    void updateGoal(const Goal& goal); // relinks net-worth items on a real rename
    void deleteGoal(qint64 id);        // clears the links of matching items
    void addEfEntry(const EFEntry& entry);
    void setEfTargetMonths(qint64 months);
    void addAccount(const Account& account);
    void updateAccount(const Account& account);
    void deleteAccount(qint64 id); // also drops the rules into or out of it
    void addTransferRule(const TransferRule& rule);
    void updateTransferRule(const TransferRule& rule);
    void deleteTransferRule(qint64 id);
    void setTweaks(const AppTweaks& tweaks);
    void setAssetPlannedPct(const QString& category, double pct);
    void updateEfEntry(const EFEntry& entry);
    void deleteEfEntry(qint64 id);
    // Replaces the whole data set with the backup `name` of the folder (see storage/backups.h);
    // the save that follows first backs up the files it replaces. The reason when it cannot.
    std::optional<QString> restoreBackup(const QString& name);
    // Replaces the whole data set (a restore) as one step that can be undone.
    void replaceDataSet(const StorageData& data, const ChangeText& text);

    // ---- undo and redo. Each is a change like any other: notified, saved, and noticed.
    [[nodiscard]] bool canUndo() const { return m_history.canUndo(); }
    [[nodiscard]] bool canRedo() const { return m_history.canRedo(); }
    // The step's label ("delete goal “Retirement”"); empty when there is none.
    [[nodiscard]] QString undoLabel() const;
    [[nodiscard]] QString redoLabel() const;
    void undo();
    void redo();
    // Moves with every step recorded, undone or redone and with every clearing: a notice
    // acts only while nothing moved since it was shown.
    [[nodiscard]] quint64 historySerial() const { return m_historySerial; }
    [[nodiscard]] const ChangeHistory& history() const { return m_history; }

    // Navigation state.
    [[nodiscard]] QString page() const { return m_page; }
    [[nodiscard]] int monthIdx() const { return m_monthIdx; }
    [[nodiscard]] std::optional<QString> pendingExpFilter() const { return m_pendingExpFilter; }
    [[nodiscard]] std::optional<QString> pendingIncFilter() const { return m_pendingIncFilter; }
    [[nodiscard]] std::optional<QString> pendingNwCategory() const { return m_pendingNwCategory; }
    [[nodiscard]] std::optional<QString> pendingNwType() const { return m_pendingNwType; }
    void setPage(const QString& key);
    void setMonthIdx(int index);
    void goToExpenseFiltered(const std::optional<QString>& category);
    void goToIncomeFiltered(const std::optional<QString>& category);
    void goToNetWorthFiltered(const std::optional<QString>& category,
                              const std::optional<QString>& type);
    std::optional<QString> consumePendingExpFilter();
    std::optional<QString> consumePendingIncFilter();
    std::pair<std::optional<QString>, std::optional<QString>> consumePendingNwFilter();

    // Derived views.
    [[nodiscard]] QString curMonth() const;
    [[nodiscard]] QList<ExpenseItem> curExpItems() const;
    [[nodiscard]] QList<IncomeItem> curIncItems() const;
    [[nodiscard]] QList<NetWorthItem> curNwItems() const;
    [[nodiscard]] QStringList expCategories() const;
    [[nodiscard]] QStringList incCategories() const;
    [[nodiscard]] QStringList nwCategories() const;
    // Where each month's items are stored, kept by every change (see ItemIndex).
    [[nodiscard]] const ItemIndex<ExpenseItem>& expIndex() const { return m_expIndex; }
    [[nodiscard]] const ItemIndex<IncomeItem>& incIndex() const { return m_incIndex; }
    [[nodiscard]] const ItemIndex<NetWorthItem>& nwIndex() const { return m_nwIndex; }
    [[nodiscard]] QList<Goal> resolvedGoals() const;
    // Goal id and count, in the order goals were first counted.
    [[nodiscard]] QList<std::pair<qint64, int>> goalNwLinkCounts() const;
    [[nodiscard]] QString folderDisplayPath() const;

    // Save health, for the interface's warning bar.
    [[nodiscard]] QString lastSaveError() const { return m_lastSaveError; } // empty when fine
    [[nodiscard]] QString savesWithheldReason() const { return m_savesWithheld; }
    // The last backup before a save failed with this; empty when it worked.
    [[nodiscard]] QString lastBackupError() const { return m_lastBackupError; }
    // Cells read as something other than what the file holds ("1,5" in an amount): saving
    // would replace them, so nothing is saved until the user reloads the fixed files
    // (reloadOutside()) or accepts the values (saveWithTheseValues()). The file and its first
    // cells, or empty.
    [[nodiscard]] QString fallbackNotice() const { return m_fallbackNotice; }
    void saveWithTheseValues();
    // Blocks until every requested save has finished and its outcome has been handled.
    void waitForSaves();
    // When the data set last reached the disk in this run; invalid before the first save.
    [[nodiscard]] QDateTime lastSavedAt() const { return m_lastSavedAt; }
    // After a failed save the whole data set is saved again after a delay that grows from
    // 1 s to 30 s, until a save succeeds or the user must decide first (an outside change,
    // an unreadable file). The delay of the retry waiting, or 0 s when none waits.
    [[nodiscard]] std::chrono::seconds retryDelay() const { return m_retryWaiting; }
    // Waits for the saves, then makes one last attempt when a retry is still waiting: for
    // the end of the run.
    void saveBeforeQuit();
    // Replaces the timer retries wait on (tests drive their own).
    void setRetryTimer(std::unique_ptr<RetryTimer> timer);

    // Files changed outside this program while it holds the folder. While any is listed,
    // nothing is saved until the user chooses: reloadOutside() reads the folder again
    // (changes not yet saved are dropped and named in reloadLoss()), keepMine() overwrites
    // the files with the data in memory and saving goes on.
    [[nodiscard]] QStringList outsideChangedFiles() const { return m_outsideChanged; }
    void reloadOutside();
    void keepMine();
    // After a reload: which files' unsaved changes were dropped, in words; empty otherwise.
    [[nodiscard]] QString reloadLoss() const { return m_reloadLoss; }

    // Changes made in this run that are not on disk and will not get there at quit by
    // themselves: saving is withheld (an unreadable file), waits for the user's choice (an
    // outside change, cells a save would replace) or the last save failed. 0 otherwise, also
    // while saves are only queued: quitting waits for those.
    [[nodiscard]] int unwrittenChanges() const;
    // Writes the whole data set, as held in memory, to `folder` under a new suffix: the
    // folder check applies, and a folder that holds a data set already, or the open folder,
    // is refused. The copy is nothing this state holds afterwards. The error, or nothing.
    std::optional<QString> saveCopyTo(const QString& folder);

    // Set while the folder is in use by another program (or cannot be locked): the data is
    // shown read-only, every changing operation is refused (editRefused, no change), and the
    // lock is tried again every few seconds; once taken, the folder is read again and this
    // goes empty. The reason, or empty when the state may change its data.
    [[nodiscard]] QString readOnlyReason() const { return m_readOnlyReason; }
    // One attempt to take the folder now (the timer's; tests call it directly).
    void retryClaim();
    static constexpr std::chrono::seconds kClaimRetry{3};

    [[nodiscard]] StorageData _snapshot() const { return m_data; }

signals:
    // Synchronous; parts says what changed (see StatePart).
    void changed(pno::StateParts parts);
    void saveStatusChanged();
    // A changing operation was refused because the data is read-only (readOnlyReason()).
    void editRefused(const QString& reason);
    // The history moved (after changed()): what can be undone or redone may differ.
    void historyChanged();
    // After historyChanged(), for a change that shows a notice, an undo, a redo, or a history
    // cleared by another folder or a reload: the text and what its button does.
    void historyNotice(const QString& text, pno::NoticeAction action);

private:
    // True, after telling why, when the data may not change now.
    bool _refuseEdit();
    void _setReadOnly(const QString& reason);
    void _applyData(const StorageData& data);
    void _save();
    // Notifies, then saves. `written` names the parts whose files change when that is fewer
    // than the parts notified (a goal edit that moves no link leaves the networth file).
    void _changed(StateParts parts, std::optional<StateParts> written = std::nullopt);
    // Records a change as a step of the history: applies it, notifies `parts`, saves the
    // files of `written` (by default those of the parts the change holds), shows the notice.
    // A change that holds nothing saves and notifies all the same but records no step.
    void _commit(Change change, StateParts parts, const ChangeText& text,
                 std::optional<StateParts> written = std::nullopt);
    void _apply(Change& change); // swaps the change's values with the data set's
    void _takeBack(bool undo);   // an undo, or a redo
    void _clearHistory(const QString& notice);
    void _attach(CsvStorage* storage);
    std::optional<QString> _loadFromStorage();     // installs; withholds saves if unreadable
    std::optional<QString> _installEmptyAndSave(); // installs the empty set, awaits its save
    // Saves on this thread; the outcome shows as any save's does.
    std::optional<QString> _saveAndWait(bool retryOnFailure);
    void _onSaveFinished(quint64 ticket, bool ok, const QString& error);
    void _setWithheld(const QString& reason);
    void _setLastSaveError(const QString& error);
    void _scheduleRetry();
    void _retry();
    void _stopRetrying();
    std::optional<QString> _claimFolder(); // the lock refusal, after a read-only load
    void _onOutsideChange(const QStringList& names);
    [[nodiscard]] QStringList _unsavedFiles() const;
    void _markSaved(quint64 changeCount); // everything changed up to that count is on disk
    // The edit that points the net-worth items linked to a goal named `oldName` at `link`;
    // empty when no item is linked.
    [[nodiscard]] ItemEdit<NetWorthItem> _relinkGoal(const QString& oldName,
                                                     const std::optional<QString>& link) const;

    StorageData m_data;
    // Goal links are not indexed: a goal rename or deletion leaves these as they are.
    ItemIndex<ExpenseItem> m_expIndex;
    ItemIndex<IncomeItem> m_incIndex;
    ItemIndex<NetWorthItem> m_nwIndex;
    bool m_isLoaded = false;
    CsvStorage* m_storage = nullptr;
    QString m_page;
    int m_monthIdx = 0;
    std::optional<QString> m_pendingExpFilter;
    std::optional<QString> m_pendingIncFilter;
    std::optional<QString> m_pendingNwCategory;
    std::optional<QString> m_pendingNwType;
    QString m_lastSaveError;
    QString m_lastBackupError;
    QDateTime m_lastSavedAt;
    std::unique_ptr<RetryTimer> m_retryTimer;
    std::chrono::seconds m_retryWaiting{0};
    std::chrono::seconds m_nextRetryDelay{1};
    QString m_savesWithheld;
    QString m_fallbackNotice;
    QSet<quint64> m_tickets;       // saves this state requested that have not reported yet
    QSet<quint64> m_earlyReported; // reported from inside save(), before it returned
    bool m_requesting = false;
    // Which files changed after the newest save that reached the disk, to name unsaved
    // changes at a reload: a count of changes, the count at each file's latest change, and
    // the count each save was requested at. Keeping the saved data itself would keep every
    // list shared, so each change would copy a whole list.
    quint64 m_changeCount = 0;
    quint64 m_savedChangeCount = 0;
    std::array<quint64, 9> m_fileChangedAt{}; // by datafiles::DataFile
    QHash<quint64, quint64> m_ticketChangeCount;
    QStringList m_outsideChanged;
    QString m_reloadLoss;
    QString m_readOnlyReason;
    QTimer* m_claimTimer = nullptr;
    ChangeHistory m_history;
    quint64 m_historySerial = 0;
};

} // namespace pno
