/*
 * Tests AppState: each data-changing operation on a seeded state, the parts its change
 * notification names, and the order of notify and save. It also covers goal-name links on
 * net-worth items, start-up on empty, existing and partly unreadable folders, save failures and
 * their reporting, and switching the data folder through a picker. States are compared through
 * fieldsOf, which turns a StorageData into one short text per field, so a data row lists only the
 * fields it expects to change. Storage runs over HookedPreferences, a FakeFolderPicker and a
 * FakeFileWriter, whose write count, delay and failure switch show when saves happen and whether
 * they succeed.
 */
#include "app_constants.h"
#include "app_state.h"
#include "clock.h"
#include "fake_file_writer.h"
#include "fake_folder_picker.h"
#include "formatters.h"
#include "storage/csv_storage.h"
#include "storage/data_files.h"
#include "storage/preferences.h"
#include "test_support.h"
#include "text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <unistd.h>

using namespace pno;
using datafiles::DataFile;

namespace {

// The time each test starts at. A fresh data set takes its file suffix from the clock, which is
// why initOnEmptyFolderWritesNineFiles expects _20250115_093045.
const QDateTime kToday(QDate(2025, 1, 15), QTime(9, 30, 45));

// Preferences held in memory that can look at the world when a key is written.
class HookedPreferences final : public Preferences {
public:
    std::optional<QString> text(const QString& key) const override { return m_inner.text(key); }
    std::optional<bool> flag(const QString& key) const override { return m_inner.flag(key); }
    // The hook runs before the value is stored, so it sees the world just before the key changes.
    // pickWaitsForTheOldFoldersSaves uses this to read the old folder at the moment the
    // data-folder key is written.
    bool setText(const QString& key, const QString& value) override {
        if (onSetText)
            onSetText(key, value);
        return m_inner.setText(key, value);
    }
    bool setFlag(const QString& key, bool value) override { return m_inner.setFlag(key, value); }
    // Empty by default; setText checks it before calling.
    std::function<void(const QString&, const QString&)> onSetText;

private:
    MemoryPreferences m_inner;
};

// One storage over one preferences store, as the program has at run time.
struct Env {
    // Members are initialised in declaration order, so prefs, picker and writer exist by the time
    // storage is built from them. The test keeps its own shared pointer to the writer to read
    // write counts and to switch on failures or delays.
    Env() : writer(std::make_shared<test::FakeFileWriter>()), storage(prefs, &picker, writer) {}
    HookedPreferences prefs;
    test::FakeFolderPicker picker;
    std::shared_ptr<test::FakeFileWriter> writer;
    CsvStorage storage;
};

// Catches what the process writes to standard output, the diagnostic log.
class StdoutCapture {
public:
    // Flushes buffered output first so earlier text stays out of the capture. It then points
    // descriptor 1 at a temporary file, keeping a duplicate of the old descriptor to put back
    // later.
    StdoutCapture() {
        std::fflush(stdout);
        m_file.open();
        m_saved = ::dup(STDOUT_FILENO);
        ::dup2(m_file.handle(), STDOUT_FILENO);
    }
    ~StdoutCapture() { restore(); }
    // Restores standard output before reading, so output still in the buffer is flushed into the
    // file. It then reads the file from the start.
    QString finish() {
        restore();
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll());
    }

private:
    // A negative m_saved means output was already restored, so finish followed by the destructor
    // restores only once.
    void restore() {
        if (m_saved < 0)
            return;
        std::fflush(stdout);
        ::dup2(m_saved, STDOUT_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

// ---- records ---------------------------------------------------------------------------

ExpenseItem ex(qint64 id, const QString& desc) {
    // Every record helper fixes all fields except the id and the text, so the pictures from
    // fieldsOf tell records apart by those alone.
    return ExpenseItem{id, "Essential", "Rent", desc, 100, "2025-01"};
}
IncomeItem in(qint64 id, const QString& desc) {
    return IncomeItem{id, "Active Income", "Salary", desc, 200, "2025-01"};
}
// The goal link, month and emergency-fund flag are optional so tests can set them only where they
// matter.
NetWorthItem nw(qint64 id, const QString& desc, std::optional<QString> goal = std::nullopt,
                const QString& month = QStringLiteral("2025-01"), bool ef = false) {
    return NetWorthItem{id, "Asset", "Savings", desc, 300, month, ef, std::move(goal)};
}
Goal goal(qint64 id, const QString& name) {
    return Goal{id, name, 5000, 100, std::nullopt, std::nullopt, 0xFF26A69A};
}
EFEntry ef(qint64 id) {
    return EFEntry{id, "2025-01", 1000, 100, std::nullopt};
}
// Only id and name are set; other fields keep their defaults.
Account account(qint64 id, const QString& name) {
    Account a;
    a.id = id;
    a.name = name;
    return a;
}
TransferRule rule(qint64 id, qint64 from, qint64 to) {
    return TransferRule{id, from, to, 50, 5, std::nullopt};
}

// ---- a compact picture of the state, field by field ------------------------------------

QString goalText(const std::optional<QString>& g) {
    // Quotes a link so leading and trailing blanks show, for example " house" becomes "\"
    // house\"", and prints "-" when there is no link.
    return g ? QLatin1Char('"') + *g + QLatin1Char('"') : QStringLiteral("-");
}

using Fields = QMap<QString, QString>;

// Each list becomes space-separated id:text entries in list order. Net-worth items add their goal
// link, emergency-fund entries give only ids, tweaks give currency/accent in lower-case hex, and
// planned percentages keep the order of entries(). For example the seeded net-worth field reads
// 1:n1:- 2:n2a:- 3:n3:- 2:n2b:-.
Fields fieldsOf(const StorageData& d) {
    Fields f;
    QStringList l;
    for (const auto& i : d.nwItems)
        l << QStringLiteral("%1:%2:%3").arg(i.id).arg(i.description, goalText(i.goal));
    f["nwItems"] = l.join(' ');
    l.clear();
    for (const auto& i : d.incItems)
        l << QStringLiteral("%1:%2").arg(i.id).arg(i.description);
    f["incItems"] = l.join(' ');
    l.clear();
    for (const auto& i : d.expItems)
        l << QStringLiteral("%1:%2").arg(i.id).arg(i.description);
    f["expItems"] = l.join(' ');
    l.clear();
    for (const auto& g : d.goals)
        l << QStringLiteral("%1:%2").arg(g.id).arg(g.name);
    f["goals"] = l.join(' ');
    l.clear();
    for (const auto& e : d.efEntries)
        l << QString::number(e.id);
    f["efEntries"] = l.join(' ');
    f["efTargetMonths"] = QString::number(d.efTargetMonths);
    f["tweaks"] = d.tweaks.currency + '/' + QString::number(d.tweaks.accentColor, 16);
    l.clear();
    for (const auto& [cat, pct] : d.plannedPct.entries())
        l << cat + '=' + QString::number(pct);
    f["plannedPct"] = l.join(' ');
    l.clear();
    for (const auto& a : d.accounts)
        l << QStringLiteral("%1:%2").arg(a.id).arg(a.name);
    f["accounts"] = l.join(' ');
    l.clear();
    for (const auto& r : d.transferRules)
        l << QStringLiteral("%1:%2>%3").arg(r.id).arg(r.fromAccountId).arg(r.toAccountId);
    f["transferRules"] = l.join(' ');
    return f;
}

// Goes through the state's snapshot, so the state is pictured exactly as storage would receive it.
Fields fieldsOf(const AppState& s) {
    return fieldsOf(s._snapshot());
}

// Checks only the keys of expected; a key missing from actual reads as an empty string. Returns
// one line per mismatch, and an empty text when all match.
QString fieldDiff(const Fields& actual, const Fields& expected) {
    QStringList lines;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (actual.value(it.key()) != it.value()) {
            lines << QStringLiteral("%1: actual [%2] expected [%3]")
                         .arg(it.key(), actual.value(it.key()), it.value());
        }
    }
    return lines.join('\n');
}

// The do/while wrapper makes the macro a single statement, and the diff becomes the failure
// message.
#define COMPARE_FIELDS(actual, expected)                                                           \
    do {                                                                                           \
        const QString diff_ = fieldDiff(actual, expected);                                         \
        QVERIFY2(diff_.isEmpty(), qPrintable(diff_));                                              \
    } while (false)

// The data set every operation row starts from; ids 2 and 7 are deliberately shared.
void seed(AppState& s) {
    // Ids 2 (net-worth, income, expense) and 7 (accounts) appear twice so update and delete rows
    // can show that every match is hit. Rule 4 runs from account 8 to itself, and rules 1 and 3
    // both touch account 7.
    s.addNwItems({nw(1, "n1"), nw(2, "n2a"), nw(3, "n3"), nw(2, "n2b")});
    s.addIncItems({in(1, "i1"), in(2, "i2a"), in(2, "i2b")});
    s.addExpItems({ex(1, "e1"), ex(2, "e2a"), ex(3, "e3"), ex(2, "e2b")});
    s.addGoal(goal(1, "House"));
    s.addEfEntry(ef(1));
    s.addAccount(account(7, "Main"));
    s.addAccount(account(8, "Savings"));
    s.addAccount(account(7, "Main twin"));
    s.addAccount(account(9, "Deposit"));
    s.addTransferRule(rule(1, 7, 8));
    s.addTransferRule(rule(2, 8, 9));
    s.addTransferRule(rule(3, 9, 7));
    s.addTransferRule(rule(4, 8, 8));
    s.setAssetPlannedPct("Stocks", 60);
    s.setAssetPlannedPct("Gold", 10);
}

using Op = std::function<void(AppState&)>;

// The data files, without the lock the state holds on the folder while it has it open.
QStringList filesIn(const QString& folder) {
    // Sorted by name, so lists compare equal regardless of the order the directory returns.
    QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    names.removeAll(FolderLock::kFileName);
    return names;
}

// The expected names, one per entry of datafiles::kAllFiles with the suffix and .csv appended,
// sorted to match filesIn.
QStringList nineFiles(const QString& suffix) {
    QStringList names;
    for (DataFile f : datafiles::kAllFiles)
        names << datafiles::baseName(f) + suffix + QStringLiteral(".csv");
    names.sort();
    return names;
}

// The bytes of every data file by name; comparing two of these proves a folder was left as it was.
QMap<QString, QByteArray> contentsOf(const QString& folder) {
    QMap<QString, QByteArray> out;
    for (const QString& name : filesIn(folder))
        out[name] = test::readAll(folder + '/' + name);
    return out;
}

} // namespace

class TestAppState : public QObject {
    Q_OBJECT
private slots:
    // Each test starts at the same fixed time, and cleanup releases the clock again.
    void init() { test::fixClock(kToday); }
    void cleanup() { test::releaseClock(); }

    // ---- changing operations -----------------------------------------------------------

    void operations_data() {
        QTest::addColumn<Op>("op");
        // An empty Fields means the operation must leave every field as seeded while still sending
        // one notification.
        QTest::addColumn<Fields>("changes"); // the fields that differ from the seed afterwards

        QTest::newRow("addExpItem appends") << Op([](AppState& s) { s.addExpItem(ex(9, "new")); })
                                            << Fields{{"expItems", "1:e1 2:e2a 3:e3 2:e2b 9:new"}};
        QTest::newRow("addExpItems appends in order") << Op([](AppState& s) {
            s.addExpItems({ex(9, "x"), ex(1, "y")});
        }) << Fields{{"expItems", "1:e1 2:e2a 3:e3 2:e2b 9:x 1:y"}};
        QTest::newRow("addExpItems with none")
            << Op([](AppState& s) { s.addExpItems({}); }) << Fields{};
        // Both entries with id 2 are replaced where they stand, so list order is kept.
        QTest::newRow("updateExpItem replaces every match in place")
            << Op([](AppState& s) { s.updateExpItem(ex(2, "upd")); })
            << Fields{{"expItems", "1:e1 2:upd 3:e3 2:upd"}};
        // No entry matches, so no field changes; operations still expects one notification.
        QTest::newRow("updateExpItem unknown id")
            << Op([](AppState& s) { s.updateExpItem(ex(99, "upd")); }) << Fields{};
        QTest::newRow("deleteExpItem removes every match")
            << Op([](AppState& s) { s.deleteExpItem(2); }) << Fields{{"expItems", "1:e1 3:e3"}};
        QTest::newRow("deleteExpItem unknown id")
            << Op([](AppState& s) { s.deleteExpItem(99); }) << Fields{};

        QTest::newRow("addIncItem appends") << Op([](AppState& s) { s.addIncItem(in(9, "new")); })
                                            << Fields{{"incItems", "1:i1 2:i2a 2:i2b 9:new"}};
        QTest::newRow("addIncItems appends in order") << Op([](AppState& s) {
            s.addIncItems({in(5, "x"), in(4, "y")});
        }) << Fields{{"incItems", "1:i1 2:i2a 2:i2b 5:x 4:y"}};
        QTest::newRow("updateIncItem replaces every match")
            << Op([](AppState& s) { s.updateIncItem(in(2, "upd")); })
            << Fields{{"incItems", "1:i1 2:upd 2:upd"}};
        QTest::newRow("deleteIncItem removes every match")
            << Op([](AppState& s) { s.deleteIncItem(2); }) << Fields{{"incItems", "1:i1"}};

        QTest::newRow("addNwItem appends")
            << Op([](AppState& s) { s.addNwItem(nw(9, "new", "House")); })
            << Fields{{"nwItems", "1:n1:- 2:n2a:- 3:n3:- 2:n2b:- 9:new:\"House\""}};
        QTest::newRow("addNwItems appends in order") << Op([](AppState& s) {
            s.addNwItems({nw(6, "x"), nw(5, "y")});
        }) << Fields{{"nwItems", "1:n1:- 2:n2a:- 3:n3:- 2:n2b:- 6:x:- 5:y:-"}};
        QTest::newRow("updateNwItem replaces every match")
            << Op([](AppState& s) { s.updateNwItem(nw(2, "upd")); })
            << Fields{{"nwItems", "1:n1:- 2:upd:- 3:n3:- 2:upd:-"}};
        QTest::newRow("deleteNwItem removes every match")
            << Op([](AppState& s) { s.deleteNwItem(2); }) << Fields{{"nwItems", "1:n1:- 3:n3:-"}};

        QTest::newRow("addGoal appends") << Op([](AppState& s) { s.addGoal(goal(2, "Car")); })
                                         << Fields{{"goals", "1:House 2:Car"}};
        QTest::newRow("addEfEntry appends")
            << Op([](AppState& s) { s.addEfEntry(ef(2)); }) << Fields{{"efEntries", "1 2"}};
        QTest::newRow("setEfTargetMonths")
            << Op([](AppState& s) { s.setEfTargetMonths(9); }) << Fields{{"efTargetMonths", "9"}};

        QTest::newRow("addAccount appends")
            << Op([](AppState& s) { s.addAccount(account(10, "New")); })
            << Fields{{"accounts", "7:Main 8:Savings 7:Main twin 9:Deposit 10:New"}};
        QTest::newRow("updateAccount replaces every match")
            << Op([](AppState& s) { s.updateAccount(account(7, "Renamed")); })
            << Fields{{"accounts", "7:Renamed 8:Savings 7:Renamed 9:Deposit"}};
        // Removes both accounts with id 7, and rules 1 (7>8) and 3 (9>7) because they run into or
        // out of it.
        QTest::newRow("deleteAccount drops rules into and out of it")
            << Op([](AppState& s) { s.deleteAccount(7); })
            << Fields{{"accounts", "8:Savings 9:Deposit"}, {"transferRules", "2:8>9 4:8>8"}};
        // Account 8 appears in rules 1, 2 and 4, the last running from 8 to itself, so only rule 3
        // is left.
        QTest::newRow("deleteAccount of a self-transfer account")
            << Op([](AppState& s) { s.deleteAccount(8); })
            << Fields{{"accounts", "7:Main 7:Main twin 9:Deposit"}, {"transferRules", "3:9>7"}};
        QTest::newRow("deleteAccount unknown id keeps every rule")
            << Op([](AppState& s) { s.deleteAccount(99); }) << Fields{};

        QTest::newRow("addTransferRule appends")
            << Op([](AppState& s) { s.addTransferRule(rule(5, 9, 8)); })
            << Fields{{"transferRules", "1:7>8 2:8>9 3:9>7 4:8>8 5:9>8"}};
        QTest::newRow("updateTransferRule replaces")
            << Op([](AppState& s) { s.updateTransferRule(rule(2, 9, 9)); })
            << Fields{{"transferRules", "1:7>8 2:9>9 3:9>7 4:8>8"}};
        QTest::newRow("deleteTransferRule") << Op([](AppState& s) { s.deleteTransferRule(3); })
                                            << Fields{{"transferRules", "1:7>8 2:8>9 4:8>8"}};

        QTest::newRow("setTweaks") << Op([](AppState& s) {
            s.setTweaks(AppTweaks{0xFFEF5350, "EUR"});
        }) << Fields{{"tweaks", "EUR/ffef5350"}};
        // Changing an existing category keeps its place in the order, while a new one is added at
        // the end.
        QTest::newRow("setAssetPlannedPct existing keeps position")
            << Op([](AppState& s) { s.setAssetPlannedPct("Stocks", 45); })
            << Fields{{"plannedPct", "Stocks=45 Gold=10"}};
        QTest::newRow("setAssetPlannedPct new goes last")
            << Op([](AppState& s) { s.setAssetPlannedPct("Cash", 30); })
            << Fields{{"plannedPct", "Stocks=60 Gold=10 Cash=30"}};
    }
    void operations() {
        QFETCH(Op, op);
        QFETCH(Fields, changes);
        AppState s;
        seed(s);
        Fields expected = fieldsOf(s);
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
            // Each changed key must name a real field and really differ from the seed, or the row
            // would prove nothing.
            QVERIFY2(expected.contains(it.key()), qPrintable(it.key()));
            QVERIFY2(expected[it.key()] != it.value(), "row expects no change to that field");
            expected[it.key()] = it.value();
        }
        // Taken before the operation; checked at the end against a freshly seeded state.
        const StorageData before = s._snapshot();
        QSignalSpy spy(&s, &AppState::changed);
        op(s);
        // Exactly one notification, also for operations that matched nothing.
        QCOMPARE(spy.count(), 1);
        COMPARE_FIELDS(fieldsOf(s), expected);
        // Lists handed out before the change are never altered.
        AppState fresh;
        seed(fresh);
        COMPARE_FIELDS(fieldsOf(before), fieldsOf(fresh));
    }

    // The notification names every part whose field the operation changed, and no
    // navigation part: screens refresh only for what they read.
    void operationsNameWhatChanged_data() { operations_data(); }
    // Uses the same rows as operations, so every operation is checked here too.
    void operationsNameWhatChanged() {
        QFETCH(Op, op);
        QFETCH(Fields, changes);
        static const QMap<QString, StatePart> partOf{
            {"nwItems", StatePart::NwItems},     {"incItems", StatePart::IncItems},
            {"expItems", StatePart::ExpItems},   {"goals", StatePart::Goals},
            {"efEntries", StatePart::EfEntries}, {"efTargetMonths", StatePart::EfTarget},
            {"tweaks", StatePart::Settings},     {"plannedPct", StatePart::Planned},
            {"accounts", StatePart::Accounts},   {"transferRules", StatePart::Rules},
        };
        AppState s;
        seed(s);
        QList<StateParts> seen;
        connect(&s, &AppState::changed, this, [&](StateParts parts) { seen.append(parts); });
        op(s);
        QCOMPARE(seen.size(), 1);
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
            QVERIFY2(partOf.contains(it.key()), qPrintable(it.key()));
            QVERIFY2(seen[0].testFlag(partOf[it.key()]), qPrintable(it.key()));
        }
        // No navigation bit and at least one data bit, which also holds for rows whose operation
        // changed no field.
        QVERIFY(!(seen[0] & kNavigationParts));
        QVERIFY(seen[0] & kDataParts);
    }

    void navigationNamesOnlyNavigation_data() {
        QTest::addColumn<Op>("op");
        QTest::addColumn<StateParts>("expected");
        QTest::newRow("setPage") << Op([](AppState& s) { s.setPage("goals"); })
                                 << StateParts(StatePart::Page);
        QTest::newRow("setMonthIdx")
            << Op([](AppState& s) { s.setMonthIdx(3); }) << StateParts(StatePart::Month);
        // Navigating with a filter names both the page and the filters.
        QTest::newRow("goToExpenseFiltered")
            << Op([](AppState& s) { s.goToExpenseFiltered(QStringLiteral("Rent")); })
            << (StatePart::Page | StatePart::Filters);
        QTest::newRow("goToNetWorthFiltered") << Op([](AppState& s) {
            s.goToNetWorthFiltered(std::nullopt, QStringLiteral("Asset"));
        }) << (StatePart::Page | StatePart::Filters);
    }
    void navigationNamesOnlyNavigation() {
        QFETCH(Op, op);
        QFETCH(StateParts, expected);
        AppState s;
        QList<StateParts> seen;
        connect(&s, &AppState::changed, this, [&](StateParts parts) { seen.append(parts); });
        op(s);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0], expected);
    }

    // Every changing operation, also one that matched nothing, notifies first and saves
    // after; what ends on disk is what memory holds.
    void operationsNotifyThenSave_data() { operations_data(); }
    void operationsNotifyThenSave() {
        QFETCH(Op, op);
        QTemporaryDir dir;
        Env env;
        // setFolder and init give back an error, so an empty result means success.
        QVERIFY(!env.storage.setFolder(dir.path()));
        AppState s;
        QVERIFY(!s.init(&env.storage));
        seed(s);
        // Lets the saves from init finish, so base counts only what the operation causes.
        s.waitForSaves();
        const int base = env.writer->writes();

        int atNotify = -1;
        int notifications = 0;
        // Waiting inside the handler would let an already requested save write, so atNotify equal
        // to base shows no save had been requested yet when the notification was sent.
        connect(&s, &AppState::changed, this, [&] {
            ++notifications;
            // Had the save been requested already, waiting would let it write now.
            s.waitForSaves();
            atNotify = env.writer->writes();
        });
        op(s);
        s.waitForSaves();
        QCOMPARE(notifications, 1);
        QCOMPARE(atNotify, base);
        // One save after the operation, counted as nine writes by the fake writer, also when
        // nothing matched.
        QCOMPARE(env.writer->writes(), base + 9);
        COMPARE_FIELDS(fieldsOf(env.storage.load()), fieldsOf(s));
        QCOMPARE(s.lastSaveError(), QString());
    }

    void setTweaksSetsCurrentCurrency() {
        AppState s;
        s.setTweaks(AppTweaks{kDefaultAccentColor, QStringLiteral("USD")});
        QCOMPARE(currentCurrency(), QStringLiteral("USD"));
        // setTweaks also changes the program-wide currency that formatAmount reads, so 1500 prints
        // as $1.5K once USD is set.
        QCOMPARE(formatAmount(1500), QStringLiteral("$1.5K"));
    }

    // ---- goal links --------------------------------------------------------------------

    void updateGoalRelinks_data() {
        // Links match a goal's name ignoring case and surrounding blanks: " house" and "HOUSE"
        // follow a rename of House, while "  " and "Houses" do not.
        QTest::addColumn<Goal>("updated");
        QTest::addColumn<QString>("expectedItems");
        QTest::addColumn<QString>("expectedGoals");
        const QString untouched =
            "1:a:\" house\" 2:b:\"HOUSE\" 3:c:\"Car\" 4:d:- 5:e:\"  \" 6:f:\"Houses\"";
        QTest::newRow("rename moves matching links in every month")
            << goal(1, "Home")
            << "1:a:\"Home\" 2:b:\"Home\" 3:c:\"Car\" 4:d:- 5:e:\"  \" 6:f:\"Houses\""
            << "1:Home 2:Car";
        QTest::newRow("rename carries the new name exactly")
            << goal(1, " New Home ")
            << "1:a:\" New Home \" 2:b:\" New Home \" 3:c:\"Car\" 4:d:- 5:e:\"  \" 6:f:\"Houses\""
            << "1: New Home  2:Car";
        // A rename that differs only in case or blanks leaves the link texts as they were, though
        // the goal itself takes the new name.
        QTest::newRow("case only keeps link texts")
            << goal(1, "HOUSE") << untouched << "1:HOUSE 2:Car";
        QTest::newRow("blanks only keep link texts")
            << goal(1, "\tHouse  ") << untouched << "1:\tHouse   2:Car";
        QTest::newRow("unknown id changes nothing")
            << goal(99, "Home") << untouched << "1:House 2:Car";
        QTest::newRow("renaming the other goal")
            << goal(2, "Bike")
            << "1:a:\" house\" 2:b:\"HOUSE\" 3:c:\"Bike\" 4:d:- 5:e:\"  \" 6:f:\"Houses\""
            << "1:House 2:Bike";
    }
    void updateGoalRelinks() {
        QFETCH(Goal, updated);
        QFETCH(QString, expectedItems);
        QFETCH(QString, expectedGoals);
        AppState s;
        s.addGoal(goal(1, "House"));
        s.addGoal(goal(2, "Car"));
        s.addNwItems({nw(1, "a", " house"), nw(2, "b", "HOUSE", "2023-05"), nw(3, "c", "Car"),
                      nw(4, "d"), nw(5, "e", "  "), nw(6, "f", "Houses")});
        QSignalSpy spy(&s, &AppState::changed);
        s.updateGoal(updated);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(fieldsOf(s)["nwItems"], expectedItems);
        QCOMPARE(fieldsOf(s)["goals"], expectedGoals);
    }

    // Both goals with id 1 take the new record, but links follow only the first goal's old name,
    // so "boat" stays as it was.
    void updateGoalWithSharedIdUsesFirstForLinks() {
        AppState s;
        s.addGoal(goal(1, "House"));
        s.addGoal(goal(1, "Boat"));
        s.addNwItems({nw(1, "a", "house"), nw(2, "b", "boat")});
        s.updateGoal(goal(1, "Home"));
        QCOMPARE(fieldsOf(s)["goals"], QStringLiteral("1:Home 1:Home"));
        QCOMPARE(fieldsOf(s)["nwItems"], QStringLiteral("1:a:\"Home\" 2:b:\"boat\""));
    }

    // Relinking and unlinking change only the goal field of a net-worth item; amount, type, month,
    // flag and description stay the same.
    void relinkKeepsOtherFields() {
        AppState s;
        s.addGoal(goal(1, "House"));
        NetWorthItem item = nw(5, "deposit", "house", "2024-02", true);
        item.type = QStringLiteral("Liability");
        item.amount = 1234.5;
        s.addNwItem(item);
        s.updateGoal(goal(1, "Home"));
        const NetWorthItem& r = s.nwItems().at(0);
        QCOMPARE(r.goal, std::optional<QString>(QStringLiteral("Home")));
        QCOMPARE(r.amount, 1234.5);
        QCOMPARE(r.isEmergencyFund, true);
        QCOMPARE(r.type, QStringLiteral("Liability"));
        QCOMPARE(r.monthYear, QStringLiteral("2024-02"));
        s.deleteGoal(1);
        const NetWorthItem& d = s.nwItems().at(0);
        QVERIFY(!d.goal.has_value());
        QCOMPARE(d.amount, 1234.5);
        QCOMPARE(d.isEmergencyFund, true);
        QCOMPARE(d.description, QStringLiteral("deposit"));
    }

    void deleteGoal_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("expectedItems");
        QTest::addColumn<QString>("expectedGoals");
        // Goal 1's links are cleared even though goal 3, "house ", would still match them; the
        // blank link on item 5 is left alone.
        QTest::newRow("clears matching links even with a twin goal left")
            << qint64(1) << "1:a:- 2:b:- 3:c:\"Car\" 4:d:- 5:e:\"  \""
            << "2:Car 3:house ";
        QTest::newRow("unknown id")
            << qint64(99) << "1:a:\" house\" 2:b:\"HOUSE\" 3:c:\"Car\" 4:d:- 5:e:\"  \""
            << "1:House 2:Car 3:house ";
        QTest::newRow("other goal")
            << qint64(2) << "1:a:\" house\" 2:b:\"HOUSE\" 3:c:- 4:d:- 5:e:\"  \""
            << "1:House 3:house ";
    }
    void deleteGoal() {
        QFETCH(qint64, id);
        QFETCH(QString, expectedItems);
        QFETCH(QString, expectedGoals);
        AppState s;
        s.addGoal(goal(1, "House"));
        s.addGoal(goal(2, "Car"));
        s.addGoal(goal(3, "house "));
        s.addNwItems({nw(1, "a", " house"), nw(2, "b", "HOUSE", "2023-05"), nw(3, "c", "Car"),
                      nw(4, "d"), nw(5, "e", "  ")});
        QSignalSpy spy(&s, &AppState::changed);
        s.deleteGoal(id);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(fieldsOf(s)["nwItems"], expectedItems);
        QCOMPARE(fieldsOf(s)["goals"], expectedGoals);
    }

    // ---- navigation never saves ---------------------------------------------------------

    void navigationDoesNotSave() {
        // Five navigation calls make five notifications, so consuming the pending filters notifies
        // nothing, and no writes follow.
        QTemporaryDir dir;
        Env env;
        QVERIFY(!env.storage.setFolder(dir.path()));
        AppState s;
        QVERIFY(!s.init(&env.storage));
        s.waitForSaves();
        const int base = env.writer->writes();
        QSignalSpy spy(&s, &AppState::changed);
        s.setPage(QStringLiteral("goals"));
        s.setMonthIdx(5);
        s.goToExpenseFiltered(QStringLiteral("Rent"));
        s.goToIncomeFiltered(QStringLiteral("Salary"));
        s.goToNetWorthFiltered(QStringLiteral("Loans"), QStringLiteral("Liability"));
        (void)s.consumePendingExpFilter();
        (void)s.consumePendingIncFilter();
        (void)s.consumePendingNwFilter();
        s.waitForSaves();
        QCOMPARE(spy.count(), 5);
        QCOMPARE(env.writer->writes(), base);
    }

    // ---- start-up ----------------------------------------------------------------------

    void initOnEmptyFolderWritesNineFiles() {
        QTemporaryDir dir;
        Env env;
        QVERIFY(!env.storage.setFolder(dir.path()));
        // The suffix comes from the fixed clock: 2025-01-15 09:30:45.
        QCOMPARE(env.storage.suffix(), QStringLiteral("_20250115_093045"));
        // Set before init so the check below shows that a fresh set puts the currency back to its
        // default.
        setCurrentCurrency(QStringLiteral("USD"));
        AppState s;
        QSignalSpy spy(&s, &AppState::changed);
        QCOMPARE(s.init(&env.storage), std::optional<QString>());
        // The fresh set is on disk by the time init returns, without waiting further.
        QCOMPARE(filesIn(dir.path()), nineFiles(QStringLiteral("_20250115_093045")));
        QCOMPARE(spy.count(), 1);
        QVERIFY(s.isLoaded());
        QCOMPARE(currentCurrency(), QStringLiteral("INR"));
        COMPARE_FIELDS(fieldsOf(s), fieldsOf(StorageData{}));
        QVERIFY(env.storage.hasData());
        COMPARE_FIELDS(fieldsOf(env.storage.load()), fieldsOf(StorageData{}));
        QCOMPARE(s.storage(), &env.storage);
        QCOMPARE(s.folderDisplayPath(), env.storage.folderDisplay());
    }

    // The block ends the first storage and state before the second Env opens the same folder.
    void initOnExistingSetLoadsItWithoutSaving() {
        QTemporaryDir dir;
        Fields written;
        {
            Env first;
            QVERIFY(!first.storage.setFolder(dir.path()));
            AppState s;
            QVERIFY(!s.init(&first.storage));
            seed(s);
            s.setTweaks(AppTweaks{0xFF7E57C2, QStringLiteral("GBP")});
            s.setEfTargetMonths(4);
            s.waitForSaves();
            written = fieldsOf(s);
        }
        // Set before loading so finding GBP afterwards shows the load applied the saved currency.
        setCurrentCurrency(QStringLiteral("INR"));
        const auto filesBefore = contentsOf(dir.path());

        Env env;
        QVERIFY(!env.storage.setFolder(dir.path()));
        AppState s;
        // Navigation set before init must survive the load.
        s.setPage(QStringLiteral("goals"));
        s.setMonthIdx(2);
        QSignalSpy spy(&s, &AppState::changed);
        QCOMPARE(s.init(&env.storage), std::optional<QString>());
        QCOMPARE(spy.count(), 1);
        QVERIFY(s.isLoaded());
        COMPARE_FIELDS(fieldsOf(s), written);
        QCOMPARE(currentCurrency(), QStringLiteral("GBP"));
        QCOMPARE(s.page(), QStringLiteral("goals"));
        QCOMPARE(s.monthIdx(), 2);
        s.waitForSaves();
        // Loading an existing set writes nothing, and the folder stays byte for byte as it was.
        QCOMPARE(env.writer->writes(), 0);
        QCOMPARE(contentsOf(dir.path()), filesBefore);
        QCOMPARE(s.savesWithheldReason(), QString());
    }

    void initSaveFailureIsReportedAndStillLoads() {
        QTemporaryDir dir;
        Env env;
        QVERIFY(!env.storage.setFolder(dir.path()));
        // Every write fails, including the one that stores the fresh data set.
        env.writer->failAll = true;
        AppState s;
        QSignalSpy status(&s, &AppState::saveStatusChanged);
        StdoutCapture out;
        const std::optional<QString> error = s.init(&env.storage);
        const QString log = out.finish();
        QVERIFY(error.has_value());
        QVERIFY2(error->contains(test::FakeFileWriter::kFailure), qPrintable(*error));
        // The failure is printed once to standard output with this prefix, and the state still
        // loads and reports the error.
        QCOMPARE(log, QStringLiteral("PNO save error: ") + *error + '\n');
        QVERIFY(s.isLoaded());
        QCOMPARE(s.lastSaveError(), *error);
        QCOMPARE(status.count(), 1);
    }

    // ---- background save failures --------------------------------------------------------

    void saveFailureIsLoggedThenClearedBySuccess() {
        // A failed save keeps the change in memory and records the error. The next successful save
        // clears it, and each change of status sends one signal.
        QTemporaryDir dir;
        Env env;
        QVERIFY(!env.storage.setFolder(dir.path()));
        AppState s;
        QVERIFY(!s.init(&env.storage));
        QSignalSpy status(&s, &AppState::saveStatusChanged);

        env.writer->failAll = true;
        StdoutCapture out;
        s.addExpItem(ex(1, "kept in memory"));
        s.waitForSaves();
        const QString log = out.finish();
        QVERIFY2(s.lastSaveError().contains(test::FakeFileWriter::kFailure),
                 qPrintable(s.lastSaveError()));
        QCOMPARE(log, QStringLiteral("PNO save error: ") + s.lastSaveError() + '\n');
        QCOMPARE(status.count(), 1);
        QCOMPARE(fieldsOf(s)["expItems"], QStringLiteral("1:kept in memory"));

        env.writer->failAll = false;
        s.addExpItem(ex(2, "second"));
        s.waitForSaves();
        QCOMPARE(s.lastSaveError(), QString());
        QCOMPARE(status.count(), 2);
        // The successful save wrote everything, the change that failed to save included.
        QCOMPARE(fieldsOf(env.storage.load())["expItems"],
                 QStringLiteral("1:kept in memory 2:second"));
    }

    // No waitForSaves here: the report must also arrive on its own while QTRY_VERIFY runs the
    // event loop.
    void reportsArriveThroughTheEventLoopToo() {
        QTemporaryDir dir;
        Env env;
        QVERIFY(!env.storage.setFolder(dir.path()));
        AppState s;
        QVERIFY(!s.init(&env.storage));
        env.writer->failAll = true;
        StdoutCapture out;
        s.setEfTargetMonths(3);
        QTRY_VERIFY(!s.lastSaveError().isEmpty());
        QVERIFY(out.finish().startsWith(QStringLiteral("PNO save error: ")));
    }

    // A save called straight on the storage, not through the state, must not be logged or reported
    // by the state.
    void othersSavesAreNotReported() {
        QTemporaryDir dir;
        Env env;
        QVERIFY(!env.storage.setFolder(dir.path()));
        AppState s;
        QVERIFY(!s.init(&env.storage));
        QSignalSpy status(&s, &AppState::saveStatusChanged);
        env.writer->failAll = true;
        StdoutCapture out;
        env.storage.save(StorageData{});
        s.waitForSaves();
        QCOMPARE(out.finish(), QString());
        QCOMPARE(s.lastSaveError(), QString());
        QCOMPARE(status.count(), 0);
    }

    // ---- a data file that exists but cannot be read ----------------------------------------

    void unreadableFileWithholdsSaves_data() {
        QTest::addColumn<bool>("asDirectory");
        QTest::newRow("no read permission") << false;
        QTest::newRow("a directory in its place") << true;
    }
    void unreadableFileWithholdsSaves() {
        QFETCH(bool, asDirectory);
        // The permission case cannot fail for the root user, so it is skipped there.
        if (!asDirectory && ::geteuid() == 0)
            QSKIP("root reads files whatever their permissions");
        QTemporaryDir dir;
        QString suffix;
        {
            Env first;
            QVERIFY(!first.storage.setFolder(dir.path()));
            suffix = first.storage.suffix();
            AppState s;
            QVERIFY(!s.init(&first.storage));
            seed(s);
            s.waitForSaves();
        }
        // The first Env wrote a full set; now the income file is made unreadable in one of two
        // ways.
        const QString income = datafiles::filePath(dir.path(), DataFile::income, suffix);
        if (asDirectory) {
            QVERIFY(QFile::remove(income));
            QVERIFY(QDir().mkdir(income));
        } else {
            QVERIFY(QFile::setPermissions(income, QFileDevice::Permissions{}));
        }
        const auto before = contentsOf(dir.path());

        Env env;
        QVERIFY(!env.storage.setFolder(dir.path()));
        AppState s;
        QSignalSpy status(&s, &AppState::saveStatusChanged);
        // Even with one file unreadable, the state loads what it can and gives back the reason it
        // is withholding saves.
        const std::optional<QString> error = s.init(&env.storage);
        QVERIFY(error.has_value());
        const QString prefix =
            QStringLiteral("Changes are not being saved: income%1.csv in %2 "
                           "could not be read (")
                .arg(suffix, displayPath(dir.path(), qEnvironmentVariable("HOME")));
        const QString tail = QStringLiteral(")");
        QVERIFY2(error->startsWith(prefix) && error->endsWith(tail), qPrintable(*error));
        // Something must stand between the parentheses: the reason the read failed.
        QVERIFY(error->size() > prefix.size() + tail.size()); // the reason is given
        QCOMPARE(s.savesWithheldReason(), *error);
        QVERIFY(status.count() >= 1);
        QVERIFY(s.isLoaded());
        // What could be read is there; the unreadable kind is empty.
        QCOMPARE(fieldsOf(s)["nwItems"], QStringLiteral("1:n1:- 2:n2a:- 3:n3:- 2:n2b:-"));
        QCOMPARE(fieldsOf(s)["incItems"], QString());

        // While saves are withheld, changes still notify and stay in memory, but nothing is
        // written. Withholding is not reported as a save error.
        QSignalSpy changed(&s, &AppState::changed);
        s.addIncItem(in(5, "typed while withheld"));
        s.waitForSaves();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(fieldsOf(s)["incItems"], QStringLiteral("5:typed while withheld"));
        QCOMPARE(env.writer->writes(), 0);
        QCOMPARE(contentsOf(dir.path()), before);
        QCOMPARE(s.lastSaveError(), QString());
        if (!asDirectory)
            QFile::setPermissions(income, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // ---- changing the data folder ----------------------------------------------------------

    void pickCancelledChangesNothing() {
        // A cancelled pick, given by an empty next folder, calls back at once with no result and
        // no error. It sends no notification and leaves the folder and data alone.
        QTemporaryDir dir;
        Env env;
        QVERIFY(!env.storage.setFolder(dir.path()));
        AppState s;
        QVERIFY(!s.init(&env.storage));
        s.addExpItem(ex(1, "e"));
        env.picker.next = std::nullopt;
        QSignalSpy spy(&s, &AppState::changed);
        bool called = false;
        s.pickAndChangeFolder([&](std::optional<FolderChangeResult> r, const QString& error) {
            called = true;
            QVERIFY(!r.has_value());
            QCOMPARE(error, QString());
        });
        // The callback ran before pickAndChangeFolder returned.
        QVERIFY(called);
        QCOMPARE(env.picker.titles, QStringList{QStringLiteral("Choose data folder for Pennaro")});
        QCOMPARE(spy.count(), 0);
        QCOMPARE(env.storage.folder(), dir.path());
        QCOMPARE(fieldsOf(s)["expItems"], QStringLiteral("1:e"));
    }

    // Picking a folder that already holds a data set loads it in place of the current data.
    // Navigation, including a pending filter, is kept, and nothing is written to either folder.
    void pickFolderWithDataLoadsIt() {
        QTemporaryDir other;
        Fields otherFields;
        {
            Env e;
            QVERIFY(!e.storage.setFolder(other.path()));
            AppState s;
            QVERIFY(!s.init(&e.storage));
            seed(s);
            s.setTweaks(AppTweaks{0xFF26A69A, QStringLiteral("EUR")});
            s.waitForSaves();
            otherFields = fieldsOf(s);
        }
        const auto otherBefore = contentsOf(other.path());

        QTemporaryDir dir;
        Env env;
        QVERIFY(!env.storage.setFolder(dir.path()));
        AppState s;
        QVERIFY(!s.init(&env.storage));
        s.addExpItem(ex(42, "old folder"));
        s.setPage(QStringLiteral("settings"));
        s.setMonthIdx(4);
        s.goToIncomeFiltered(QStringLiteral("Salary"));
        // goToIncomeFiltered changes the page, so the page is set back to compare against
        // afterwards.
        s.setPage(QStringLiteral("settings"));
        s.waitForSaves();
        const int writes = env.writer->writes();

        env.picker.next = other.path();
        QSignalSpy spy(&s, &AppState::changed);
        std::optional<FolderChangeResult> result;
        QString error = QStringLiteral("not called");
        s.pickAndChangeFolder([&](std::optional<FolderChangeResult> r, const QString& e) {
            QCOMPARE(spy.count(), 1); // notified before the caller hears back
            result = r;
            error = e;
        });
        QCOMPARE(result, std::optional<FolderChangeResult>(FolderChangeResult::loaded));
        QCOMPARE(error, QString());
        QCOMPARE(spy.count(), 1);
        COMPARE_FIELDS(fieldsOf(s), otherFields);
        QCOMPARE(currentCurrency(), QStringLiteral("EUR"));
        QCOMPARE(env.storage.folder(), other.path());
        QCOMPARE(s.page(), QStringLiteral("settings"));
        QCOMPARE(s.monthIdx(), 4);
        QCOMPARE(s.pendingIncFilter(), std::optional<QString>(QStringLiteral("Salary")));
        QVERIFY(s.isLoaded());
        s.waitForSaves();
        QCOMPARE(env.writer->writes(), writes); // loading saves nothing
        QCOMPARE(contentsOf(other.path()), otherBefore);
    }

    // Picking a folder that does not exist yet, two levels deep, creates it and starts a fresh set
    // with default settings. Navigation is kept and the old folder keeps its data.
    void pickEmptyFolderResetsToDefaults() {
        QTemporaryDir dir;
        QTemporaryDir other;
        const QString target = other.path() + QStringLiteral("/new/data");
        Env env;
        QVERIFY(!env.storage.setFolder(dir.path()));
        AppState s;
        QVERIFY(!s.init(&env.storage));
        seed(s);
        s.setTweaks(AppTweaks{0xFFEF5350, QStringLiteral("USD")});
        s.setEfTargetMonths(12);
        s.setMonthIdx(7);
        s.goToExpenseFiltered(QStringLiteral("Rent"));

        // A new time gives the new set its own suffix, _20250203_040506.
        Clock::setFixed(QDateTime(QDate(2025, 2, 3), QTime(4, 5, 6)));
        env.picker.next = target;
        QSignalSpy spy(&s, &AppState::changed);
        std::optional<FolderChangeResult> result;
        QString error = QStringLiteral("not called");
        s.pickAndChangeFolder([&](std::optional<FolderChangeResult> r, const QString& e) {
            result = r;
            error = e;
        });
        QCOMPARE(result, std::optional<FolderChangeResult>(FolderChangeResult::reset));
        QCOMPARE(error, QString());
        QCOMPARE(spy.count(), 1);
        COMPARE_FIELDS(fieldsOf(s), fieldsOf(StorageData{}));
        QCOMPARE(s.tweaks().currency, QStringLiteral("INR"));
        QCOMPARE(s.tweaks().accentColor, quint32(0xFF546E7A));
        QCOMPARE(s.efTargetMonths(), qint64(6));
        QCOMPARE(currentCurrency(), QStringLiteral("INR"));
        QCOMPARE(s.monthIdx(), 7);
        QCOMPARE(s.page(), QStringLiteral("expense"));
        QCOMPARE(s.pendingExpFilter(), std::optional<QString>(QStringLiteral("Rent")));
        // Written before the caller hears back.
        QCOMPARE(filesIn(target), nineFiles(QStringLiteral("_20250203_040506")));
        COMPARE_FIELDS(fieldsOf(env.storage.load()), fieldsOf(StorageData{}));
        // The old folder keeps the old data.
        Env reader;
        QVERIFY(!reader.storage.setFolder(dir.path()));
        QCOMPARE(fieldsOf(reader.storage.load())["efTargetMonths"], QStringLiteral("12"));
    }

    // With a slow writer the last save is still running at the switch. The hook reads the old
    // folder when the data-folder key is written, and must find that save already finished.
    void pickWaitsForTheOldFoldersSaves() {
        QTemporaryDir dir;
        QTemporaryDir other;
        Env env;
        QVERIFY(!env.storage.setFolder(dir.path()));
        const QString oldSuffix = env.storage.suffix();
        AppState s;
        QVERIFY(!s.init(&env.storage));
        env.writer->delay =
            std::chrono::milliseconds(20); // a slow disk: the save is still running when we switch
        s.addExpItem(ex(1, "last change"));
        QString onDiskAtSwitch = QStringLiteral("folder never switched");
        env.prefs.onSetText = [&](const QString& key, const QString&) {
            if (key == kPrefDataFolder)
                onDiskAtSwitch = fieldsOf(loadDataSet(dir.path(), oldSuffix))["expItems"];
        };
        env.picker.next = other.path();
        std::optional<FolderChangeResult> result;
        s.pickAndChangeFolder(
            [&](std::optional<FolderChangeResult> r, const QString&) { result = r; });
        QCOMPARE(result, std::optional<FolderChangeResult>(FolderChangeResult::reset));
        QCOMPARE(onDiskAtSwitch, QStringLiteral("1:last change"));
    }

    // The picked path lies under a plain file, so it cannot be created. The pick fails with an
    // error and no notification, and storage, preferences and later saves all stay with the first
    // folder.
    void pickFolderThatCannotBeCreated() {
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("plain-file"));
        QVERIFY(test::writeAll(blocker, "x"));
        Env env;
        QVERIFY(!env.storage.setFolder(dir.filePath(QStringLiteral("data"))));
        AppState s;
        QVERIFY(!s.init(&env.storage));
        s.addExpItem(ex(1, "e"));
        s.waitForSaves();
        env.picker.next = blocker + QStringLiteral("/sub");
        QSignalSpy spy(&s, &AppState::changed);
        std::optional<FolderChangeResult> result = FolderChangeResult::loaded;
        QString error;
        s.pickAndChangeFolder([&](std::optional<FolderChangeResult> r, const QString& e) {
            result = r;
            error = e;
        });
        QVERIFY(!result.has_value());
        QVERIFY(!error.isEmpty());
        QCOMPARE(spy.count(), 0);
        QCOMPARE(fieldsOf(s)["expItems"], QStringLiteral("1:e"));
        QVERIFY(s.isLoaded());

        // The data in memory still belongs to the first folder, and so do later saves.
        const QString firstFolder = dir.filePath(QStringLiteral("data"));
        QCOMPARE(env.storage.folder(), firstFolder);
        QCOMPARE(env.prefs.text(kPrefDataFolder), std::optional<QString>(firstFolder));
        s.addExpItem(ex(2, "after"));
        s.waitForSaves();
        QCOMPARE(s.lastSaveError(), QString());
        QVERIFY(test::readAll(datafiles::filePath(firstFolder, datafiles::DataFile::expense,
                                                  env.storage.suffix()))
                    .contains("after"));
    }

    // Even when writing the fresh set fails, the folder change still completes as a reset, and the
    // error is passed to the callback, recorded and logged.
    void pickResetSaveFailureIsReported() {
        QTemporaryDir dir;
        QTemporaryDir other;
        Env env;
        QVERIFY(!env.storage.setFolder(dir.path()));
        AppState s;
        QVERIFY(!s.init(&env.storage));
        env.writer->failAll = true;
        env.picker.next = other.path();
        std::optional<FolderChangeResult> result;
        QString error;
        StdoutCapture out;
        s.pickAndChangeFolder([&](std::optional<FolderChangeResult> r, const QString& e) {
            result = r;
            error = e;
        });
        const QString log = out.finish();
        QCOMPARE(result, std::optional<FolderChangeResult>(FolderChangeResult::reset));
        QVERIFY2(error.contains(test::FakeFileWriter::kFailure), qPrintable(error));
        QCOMPARE(s.lastSaveError(), error);
        QCOMPARE(log, QStringLiteral("PNO save error: ") + error + '\n');
    }

    // The goals file is replaced by a directory so the reopened folder withholds saves. Switching
    // to another folder ends that, and saves reach disk again.
    void switchingFolderEndsWithheldSaves() {
        QTemporaryDir dir;
        QString suffix;
        {
            Env first;
            QVERIFY(!first.storage.setFolder(dir.path()));
            suffix = first.storage.suffix();
            AppState s;
            QVERIFY(!s.init(&first.storage));
        }
        const QString goals = datafiles::filePath(dir.path(), DataFile::goals, suffix);
        QVERIFY(QFile::remove(goals));
        QVERIFY(QDir().mkdir(goals));

        Env env;
        QVERIFY(!env.storage.setFolder(dir.path()));
        AppState s;
        QVERIFY(s.init(&env.storage).has_value());
        QVERIFY(!s.savesWithheldReason().isEmpty());

        QTemporaryDir other;
        env.picker.next = other.path();
        QSignalSpy status(&s, &AppState::saveStatusChanged);
        s.pickAndChangeFolder([](std::optional<FolderChangeResult>, const QString&) {});
        QCOMPARE(s.savesWithheldReason(), QString());
        QVERIFY(status.count() >= 1);
        s.addGoal(goal(3, "Saved now"));
        s.waitForSaves();
        QCOMPARE(fieldsOf(env.storage.load())["goals"], QStringLiteral("3:Saved now"));
    }

    // Without init there is no storage: a change saves nothing and reports no error, and a folder
    // pick fails with a message and no result.
    void withoutStorageNothingIsSaved() {
        AppState s;
        s.addExpItem(ex(1, "e"));
        s.waitForSaves();
        QCOMPARE(s.lastSaveError(), QString());
        std::optional<FolderChangeResult> result = FolderChangeResult::loaded;
        QString error;
        s.pickAndChangeFolder([&](std::optional<FolderChangeResult> r, const QString& e) {
            result = r;
            error = e;
        });
        QVERIFY(!result.has_value());
        QVERIFY(!error.isEmpty());
    }
};

PNO_TEST_MAIN(TestAppState)
#include "tst_app_state.moc"
