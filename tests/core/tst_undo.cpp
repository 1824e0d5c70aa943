/*
 * Checks AppState's undo history. Each operation of allOps() is applied to a state opened on a
 * temporary folder that holds the fixture, then undone and redone, and the data files, the data
 * snapshot and the per-month views must equal those from before and after. Folder writes the
 * fixture with saveDataSet under one fixed suffix; filesIn reads every file of
 * datafiles::kAllFiles by base name, so folders compare as maps of bytes. The other tests check
 * undo labels and notices, the cap on the number of steps, and that a reload or a change of folder
 * clears the history.
 */
#include "app_constants.h"
#include "app_state.h"
#include "fake_folder_picker.h"
#include "storage/data_files.h"
#include "storage/data_set_io.h"
#include "storage_test_helpers.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace pno;
using datafiles::DataFile;

// Undo and redo of every kind of change: the nine files come back byte for byte.
namespace {

// The same suffix names the files when the fixture is written and when FolderEnv opens them.
const QString kSuffix = QStringLiteral("_20240115_093045");

using Files = QMap<QString, QByteArray>;
using Op = std::function<void(AppState&)>;

// Keyed by base name, so maps from two folders compare file by file.
Files filesIn(const QString& folder) {
    Files out;
    for (DataFile f : datafiles::kAllFiles)
        out.insert(datafiles::baseName(f), test::readAll(datafiles::filePath(folder, f, kSuffix)));
    return out;
}

// The shared rich set with more net-worth items linked to "House" (some spelled "HOUSE"),
// in several months, so a goal's rename and deletion move links here and there.
StorageData fixture() {
    StorageData d = test::richData();
    // Items 900 to 905 cycle through 2024-01 to 2024-03 with amounts 0 to 500; the odd ones, 901,
    // 903 and 905, link to "HOUSE".
    for (int i = 0; i < 6; ++i) {
        d.nwItems.append(
            {900 + i, QStringLiteral("Asset"), QStringLiteral("Stocks"),
             QStringLiteral("Fund %1").arg(i), 100.0 * i, QStringLiteral("2024-0%1").arg(1 + i % 3),
             false,
             i % 2 ? std::optional<QString>(QStringLiteral("HOUSE")) : std::optional<QString>()});
    }
    d.expItems.append({23, QStringLiteral("Essential"), QStringLiteral("Food"),
                       QStringLiteral("Market"), 55.5, QStringLiteral("2024-04")});
    return d;
}

Goal goal(qint64 id, const QString& name) {
    return {id, name, 1000.0, 0.0, std::nullopt, std::nullopt, 0xFF43A047u};
}

// Every operation that changes the data set, each with its own kind of change.
QList<std::pair<const char*, Op>> allOps() {
    // These items are copied into the lambdas by [=], so each call of allOps gives fresh
    // operations.
    const ExpenseItem exp{
        70,  QStringLiteral("Essential"), QStringLiteral("Rent"), QStringLiteral("New rent"),
        1.5, QStringLiteral("2024-03")};
    const IncomeItem inc{
        71,   QStringLiteral("Active Income"), QStringLiteral("Bonus"), QStringLiteral("Q1"),
        10.0, QStringLiteral("2024-01")};
    const NetWorthItem nw{72,
                          QStringLiteral("Asset"),
                          QStringLiteral("Gold"),
                          QStringLiteral("Bar"),
                          3.0,
                          QStringLiteral("2024-02"),
                          false,
                          QStringLiteral("Trip")};
    return {
        {"add expense", [=](AppState& s) { s.addExpItem(exp); }},
        {"add income", [=](AppState& s) { s.addIncItem(inc); }},
        {"add net-worth item", [=](AppState& s) { s.addNwItem(nw); }},
        {"copy month",
         [](AppState& s) {
             // Every expense is copied into 2024-05 with its id raised by 1000, so the copies do
             // not clash with the originals; addExpItems makes them a single step.
             QList<ExpenseItem> copies;
             for (const ExpenseItem& e : s.expItems()) {
                 ExpenseItem c = e;
                 c.id += 1000;
                 c.monthYear = QStringLiteral("2024-05");
                 copies.append(c);
             }
             s.addExpItems(copies, ChangeText{"copy", "Copied"});
         }},
        {"edit expense, other month",
         [](AppState& s) {
             ExpenseItem e = s.expItems().at(0);
             // Moving the item to another month changes which month view lists it, which sameViews
             // then checks.
             e.monthYear = QStringLiteral("2024-06");
             e.category = QStringLiteral("Moved");
             s.updateExpItem(e);
         }},
        {"edit income",
         [](AppState& s) {
             IncomeItem i = s.incItems().at(0);
             i.amount = 1;
             s.updateIncItem(i);
         }},
        {"edit net-worth item",
         [](AppState& s) {
             NetWorthItem n = s.nwItems().at(3);
             n.goal = std::nullopt;
             n.description = QStringLiteral("Edited");
             s.updateNwItem(n);
         }},
        {"delete expense (first)", [](AppState& s) { s.deleteExpItem(21); }},
        {"delete income", [](AppState& s) { s.deleteIncItem(11); }},
        {"delete net-worth item (middle)", [](AppState& s) { s.deleteNwItem(902); }},
        {"add goal", [](AppState& s) { s.addGoal(goal(33, QStringLiteral("Car"))); }},
        {"rename goal (relinks)",
         [](AppState& s) { s.updateGoal(goal(31, QStringLiteral("Home"))); }},
        {"edit goal, same name",
         [](AppState& s) { s.updateGoal(goal(31, QStringLiteral("HOUSE"))); }},
        {"delete goal (unlinks)", [](AppState& s) { s.deleteGoal(31); }},
        {"add emergency-fund entry",
         [](AppState& s) {
             s.addEfEntry({43, QStringLiteral("2024-03"), 11000.0, 500.0, std::nullopt});
         }},
        {"edit emergency-fund entry",
         [](AppState& s) {
             // Clearing the note tests that undo brings back an optional field that was set.
             EFEntry e = s.efEntries().at(0);
             e.balance = 12345.0;
             e.note = std::nullopt;
             s.updateEfEntry(e);
         }},
        {"delete emergency-fund entry", [](AppState& s) { s.deleteEfEntry(41); }},
        {"target months", [](AppState& s) { s.setEfTargetMonths(3); }},
        {"add account",
         [](AppState& s) {
             s.addAccount({53, QStringLiteral("Cash"), 5.0, std::nullopt, std::nullopt,
                           std::nullopt, std::nullopt, std::nullopt, std::nullopt});
         }},
        {"edit account",
         [](AppState& s) {
             Account a = s.accounts().at(0);
             a.note = std::nullopt;
             s.updateAccount(a);
         }},
        {"delete account (takes rules)", [](AppState& s) { s.deleteAccount(51); }},
        {"add rule",
         [](AppState& s) {
             s.addTransferRule({63, 52, 51, 5.0, 1, std::nullopt});
         }},
        {"edit rule",
         [](AppState& s) {
             // Edits the last rule in the list.
             TransferRule r = s.transferRules().constLast();
             r.amount = 99;
             s.updateTransferRule(r);
         }},
        {"delete rule", [](AppState& s) { s.deleteTransferRule(61); }},
        {"currency",
         [](AppState& s) {
             s.setTweaks(s.tweaks().copyWith(std::nullopt, QStringLiteral("USD")));
         }},
        {"accent", [](AppState& s) { s.setTweaks(s.tweaks().copyWith(0xFF00897Bu)); }},
        {"planned share, existing",
         [](AppState& s) { s.setAssetPlannedPct(QStringLiteral("Bonds"), 20.0); }},
        {"planned share, new",
         [](AppState& s) { s.setAssetPlannedPct(QStringLiteral("Cash"), 5.0); }},
        {"whole data set replaced",
         [](AppState& s) {
             // The snapshot is a copy; three kinds of change are made to it and set back in a
             // single step.
             StorageData d = s._snapshot();
             d.nwItems.removeFirst();
             d.goals.clear();
             d.tweaks.currency = QStringLiteral("GBP");
             s.replaceDataSet(d, {"restore", "Restored"});
         }},
    };
}

struct Folder {
    Folder() {
        // saveDataSet returns an error text on failure, and nothing can run without the folder, so
        // the run stops.
        if (const auto error = saveDataSet(dir.path(), kSuffix, fixture(), writer))
            qFatal("%s", qPrintable(*error));
    }
    QTemporaryDir dir;
    AtomicFileWriter writer;
};

// The derived views of the state, whose indexes followed every step, against those of a
// state that built them from its data at once.
bool sameViews(AppState& state) {
    // A fresh state that builds its views from the data in one go, as a reference for the views
    // that were kept up step by step.
    AppState check;
    check.replaceDataSet(state._snapshot(), {});
    const int month = state.monthIdx();
    bool same = state.expCategories() == check.expCategories() &&
                state.incCategories() == check.incCategories() &&
                state.nwCategories() == check.nwCategories();
    // The category lists are compared once, then the three current-item lists for each month,
    // stopping at the first difference.
    for (int m = 0; m < kMonthCount && same; ++m) {
        state.setMonthIdx(m);
        check.setMonthIdx(m);
        same = state.curExpItems() == check.curExpItems() &&
               state.curIncItems() == check.curIncItems() &&
               state.curNwItems() == check.curNwItems();
    }
    // Restores the selected month, so the check leaves the state as it found it.
    state.setMonthIdx(month);
    return same;
}

} // namespace

class TestUndo : public QObject {
    Q_OBJECT
private slots:
    // kMonths() is 2025-01 back to 2023-02: every month of the fixture can be selected.
    void init() { test::fixClock(QDateTime(QDate(2025, 1, 15), QTime(9, 30))); }

    void undoRedoRestoresFiles_data() {
        QTest::addColumn<int>("op"); // an index into allOps(), or -1 for all of them in turn
        const auto ops = allOps();
        for (int i = 0; i < ops.size(); ++i)
            QTest::newRow(ops.at(i).first) << i;
        QTest::newRow("every change in turn") << -1;
    }

    // Apply, undo: the nine files as before; redo: as after.
    void undoRedoRestoresFiles() {
        QFETCH(int, op);
        Folder folder;
        test::FolderEnv env(folder.dir.path(), kSuffix);
        // init returns no value on success, so a disengaged optional passes.
        QVERIFY(!env.state.init(&env.storage));
        const Files before = filesIn(folder.dir.path());
        const auto ops = allOps();
        for (int i = 0; i < ops.size(); ++i) {
            // With -1 every operation runs in list order, each on the data the earlier ones left.
            if (op < 0 || op == i)
                ops.at(i).second(env.state);
        }
        env.state.waitForSaves();
        const Files after = filesIn(folder.dir.path());
        const StorageData afterData = env.state._snapshot();
        QVERIFY2(after != before, "the change reached the files");
        QVERIFY(!env.state.canRedo());

        QSignalSpy changed(&env.state, &AppState::changed);
        int steps = 0; // a change already made by an earlier one in turn is no step
        for (; env.state.canUndo(); ++steps)
            env.state.undo();
        // With every operation in turn, some make no change to data the earlier ones already
        // altered, so the count is only bounded from below; a single operation must be exactly one
        // step.
        QVERIFY(op < 0 ? steps > 20 : steps == 1);
        QCOMPARE(changed.size(), steps); // each undo notifies
        env.state.waitForSaves();
        const Files undone = filesIn(folder.dir.path());
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(undone.value(it.key()), it.value());
        // Both the data and the bytes must come back as they were; matching one of the two would
        // not be enough.
        QCOMPARE(env.state._snapshot(), fixture());
        QVERIFY(sameViews(env.state));

        // Redoes as many steps as were undone, back to the latest state.
        for (int i = 0; i < steps; ++i)
            env.state.redo();
        QVERIFY(!env.state.canRedo());
        env.state.waitForSaves();
        const Files redone = filesIn(folder.dir.path());
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            QCOMPARE(redone.value(it.key()), it.value());
        QCOMPARE(env.state._snapshot(), afterData);
        QVERIFY(sameViews(env.state));
    }

    void labelsAndNotices() {
        Folder folder;
        test::FolderEnv env(folder.dir.path(), kSuffix);
        env.state.init(&env.storage);
        QSignalSpy notices(&env.state, &AppState::historyNotice);
        // A form saved unchanged is no step.
        env.state.setEfTargetMonths(env.state.efTargetMonths());
        env.state.updateExpItem(env.state.expItems().at(0));
        QVERIFY(!env.state.canUndo());
        env.state.deleteGoal(31);
        // The label quotes the name of the goal.
        QCOMPARE(env.state.undoLabel(), QStringLiteral("delete goal “House”"));
        QCOMPARE(notices.size(), 1);
        // richData's own item and the three "house " items of the fixture.
        QCOMPARE(notices.at(0).at(0).toString(),
                 QStringLiteral("Goal “House” deleted · 4 items unlinked"));
        ExpenseItem edited = env.state.expItems().at(0);
        edited.amount += 1;
        env.state.updateExpItem(edited); // an edit shows no notice
        QCOMPARE(notices.size(), 1);
        env.state.undo();
        QCOMPARE(notices.size(), 2);
        QCOMPARE(notices.at(1).at(0).toString(), QStringLiteral("Undone: edit expense “Rent”"));
        // The notice for an undo offers Redo as its action.
        QCOMPARE(int(notices.at(1).at(1).value<NoticeAction>()), int(NoticeAction::Redo));
        QCOMPARE(env.state.redoLabel(), QStringLiteral("edit expense “Rent”"));
        env.state.deleteAccount(51);
        QVERIFY(!env.state.canRedo()); // a new change drops what could be redone
        QCOMPARE(notices.constLast().at(0).toString(),
                 QStringLiteral("Account “Checking” deleted · 2 transfer rules removed"));
    }

    void keepsAHundredSteps() {
        Folder folder;
        test::FolderEnv env(folder.dir.path(), kSuffix);
        env.state.init(&env.storage);
        // 150 changes that set the target to 1 through 150.
        for (int i = 0; i < 150; ++i)
            env.state.setEfTargetMonths(i + 1);
        int undone = 0;
        while (env.state.canUndo()) {
            env.state.undo();
            ++undone;
        }
        QCOMPARE(undone, int(ChangeHistory::kLimit));
        QVERIFY(undone >= 100);
        // Undoing 100 of the 150 steps goes back to the value set by the 50th, so the oldest 50
        // steps were dropped.
        QCOMPARE(env.state.efTargetMonths(), 50);
    }

    // A reload after an outside edit and another folder replace the data: nothing of the
    // old history can be undone, and the notice says so.
    void historyClearedOnReloadAndFolderChange() {
        Folder folder;
        Folder other;
        MemoryPreferences prefs;
        prefs.setText(kPrefDataFolder, folder.dir.path());
        prefs.setText(kPrefFileSuffix, kSuffix);
        test::FakeFolderPicker picker;
        // The fake picker lets pickAndChangeFolder below open another folder without a dialog.
        CsvStorage storage(prefs, &picker);
        storage.init();
        AppState state;
        state.init(&storage);
        QSignalSpy notices(&state, &AppState::historyNotice);

        state.setEfTargetMonths(2);
        QVERIFY(state.canUndo());
        // Reloading replaces the data, so the history is cleared.
        state.reloadOutside();
        QVERIFY(!state.canUndo());
        QCOMPARE(notices.constLast().at(0).toString(),
                 QStringLiteral("The files were reloaded: earlier changes can no longer be "
                                "undone"));
        QCOMPARE(int(notices.constLast().at(1).value<NoticeAction>()), int(NoticeAction::None));

        state.setEfTargetMonths(4);
        state.undo();
        QVERIFY(state.canRedo());
        // The next pick returns the second folder.
        picker.next = other.dir.path();
        bool done = false;
        state.pickAndChangeFolder(
            [&](std::optional<FolderChangeResult>, const QString&) { done = true; });
        // The callback has already run when pickAndChangeFolder returns.
        QVERIFY(done);
        QVERIFY(!state.canUndo());
        // The redo step is dropped as well as the undo steps.
        QVERIFY(!state.canRedo());
        QCOMPARE(notices.constLast().at(0).toString(),
                 QStringLiteral("Another data folder was opened: earlier changes can no "
                                "longer be undone"));
    }
};

QTEST_GUILESS_MAIN(TestUndo)
#include "tst_undo.moc"
