/*
 * Tests SettingsModel over a real CsvStorage in a temporary folder under the test home, with
 * in-memory preferences and a fake folder picker. Each Fixture loads an AppState from that folder
 * and builds the model on it. Currency and accent choices go through the model into the state and
 * then into a settings CSV, which is read back after waitForSaves. The tests cover the currency
 * and accent tile models, which state changes the model follows, folder switches with their
 * notices and refusals, and copying and showing the links.
 */
#include "app_constants.h"
#include "app_state.h"
#include "fake_folder_picker.h"
#include "settings_model.h"
#include "storage/csv_storage.h"
#include "storage/preferences.h"
#include "test_support.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>

using namespace pno;

namespace {

// A loaded state on a fresh folder under the test home, and a settings model on it.
struct Fixture {
    // The root lives under the home folder so the folder shown on the page starts with "~/", as
    // changeFolder checks.
    QTemporaryDir root{QDir::homePath() + QStringLiteral("/settings-XXXXXX")};
    MemoryPreferences prefs;
    test::FakeFolderPicker picker;
    std::unique_ptr<CsvStorage> storage;
    std::unique_ptr<AppState> state;
    std::unique_ptr<SettingsModel> model;

    // The order matters: storage gets its folder before the state loads from it, and the model
    // needs the loaded state.
    Fixture() {
        storage = std::make_unique<CsvStorage>(prefs, &picker);
        storage->setFolder(path("start"));
        state = std::make_unique<AppState>();
        state->init(storage.get());
        model = std::make_unique<SettingsModel>(state.get());
    }
    // Runs before any member is destroyed, so pending saves finish while the folder still exists.
    // root, the first member, is destroyed last.
    ~Fixture() {
        if (state)
            state->waitForSaves();
    }

    [[nodiscard]] QString path(const QString& name) const { return root.path() + '/' + name; }
    // The settings file name carries the storage's suffix between "settings" and ".csv".
    [[nodiscard]] QString settingsFile() const {
        return storage->folder() + QStringLiteral("/settings") + storage->suffix() +
               QStringLiteral(".csv");
    }
    [[nodiscard]] QByteArray settingsText() {
        // Waits first, so the file read back holds the latest choice.
        state->waitForSaves();
        return test::readAll(settingsFile());
    }
};

QModelIndex rowOf(const QAbstractItemModel& m, int row) {
    return m.index(row, 0);
}

} // namespace

class TestSettingsModel : public QObject {
    Q_OBJECT

private slots:
    void currencyTiles_data();
    void currencyTiles();
    void choosingCurrencySelectsAndSaves();
    void followsOnlySettingsAndNewData_data();
    void followsOnlySettingsAndNewData();
    void unknownCurrencyIsRefused();
    void choosingAccentWritesItsValue_data();
    void choosingAccentWritesItsValue();
    void choosingTheSelectedAccentStillSaves();
    void unofferedAccentIsRefused();
    void changeFolder_data();
    void changeFolder();
    void refusedFolderChangesNothing_data();
    void refusedFolderChangesNothing();
    void copyLink_data();
    void copyLink();
    void copyLinkOutOfRangeLeavesClipboard();
    void shownAddress_data();
    void shownAddress();
};

void TestSettingsModel::currencyTiles_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("selected");
    // Rows are sampled at both ends and in the middle of the 18 tiles. INR is the one selected on
    // a fresh data set.
    QTest::newRow("first, the default") << 0 << "INR"
                                        << "₹"
                                        << "Indian Rupee" << true;
    QTest::newRow("second") << 1 << "USD"
                            << "$"
                            << "US Dollar" << false;
    QTest::newRow("dirham") << 10 << "AED"
                            << "د.إ"
                            << "UAE Dirham" << false;
    QTest::newRow("last") << 17 << "THB"
                          << "฿"
                          << "Thai Baht" << false;
}

void TestSettingsModel::currencyTiles() {
    QFETCH(int, row);
    QFETCH(QString, code);
    QFETCH(QString, symbol);
    QFETCH(QString, name);
    QFETCH(bool, selected);
    Fixture f;
    const auto& m = *f.model->currencies();
    QCOMPARE(m.rowCount(), 18);
    const QModelIndex i = rowOf(m, row);
    QCOMPARE(m.data(i, CurrencyOptionsModel::CodeRole).toString(), code);
    QCOMPARE(m.data(i, CurrencyOptionsModel::SymbolRole).toString(), symbol);
    QCOMPARE(m.data(i, CurrencyOptionsModel::NameRole).toString(), name);
    QCOMPARE(m.data(i, CurrencyOptionsModel::SelectedRole).toBool(), selected);
}

void TestSettingsModel::choosingCurrencySelectsAndSaves() {
    Fixture f;
    const auto& m = *f.model->currencies();
    QSignalSpy rowsChanged(f.model->currencies(), &QAbstractItemModel::dataChanged);
    QSignalSpy modelChanged(f.model.get(), &SettingsModel::changed);

    QVERIFY(f.model->chooseCurrency(QStringLiteral("EUR")));

    QCOMPARE(f.state->tweaks().currency, QStringLiteral("EUR"));
    QCOMPARE(f.model->currency(), QStringLiteral("EUR"));
    QCOMPARE(modelChanged.count(), 1);
    QCOMPARE(rowsChanged.count(), 2); // the old tile and the new one
    QVERIFY(!m.data(rowOf(m, 0), CurrencyOptionsModel::SelectedRole).toBool());
    // EUR is the third tile, at row 2.
    QVERIFY(m.data(rowOf(m, 2), CurrencyOptionsModel::SelectedRole).toBool());
    const QByteArray text = f.settingsText();
    // Lines are matched whole, as key,value framed by newlines, so a longer key or value cannot
    // match by accident.
    QVERIFY2(text.contains("\ncurrency,EUR\n"), text.constData());
    // The accent colour is untouched by a currency choice.
    QVERIFY2(text.contains("\naccentColorValue,4283723386\n"), text.constData());
}

using StateOp = std::function<void(AppState&)>;

void TestSettingsModel::followsOnlySettingsAndNewData_data() {
    QTest::addColumn<StateOp>("op");
    QTest::addColumn<int>("notices");
    QTest::addColumn<QString>("currency");
    // Page switches, month switches and added items are not settings, so they send no notice. A
    // currency set on the state directly, or a reread data set, each send one.
    QTest::newRow("page switch") << StateOp([](AppState& s) {
        s.setPage(QStringLiteral("goals"));
    }) << 0 << "INR";
    QTest::newRow("month switch") << StateOp([](AppState& s) { s.setMonthIdx(3); }) << 0 << "INR";
    QTest::newRow("item added") << StateOp([](AppState& s) {
        s.addExpItem(ExpenseItem{1, QStringLiteral("Essential"), QStringLiteral("Rent"),
                                 QStringLiteral("flat"), 900, s.curMonth()});
    }) << 0 << "INR";
    QTest::newRow("currency set elsewhere") << StateOp([](AppState& s) {
        s.setTweaks(s.tweaks().copyWith(std::nullopt, QStringLiteral("JPY")));
    }) << 1 << "JPY";
    // A reread counts as new data and sends one notice, even though the currency stays INR.
    QTest::newRow("data set reread") << StateOp([](AppState& s) { s.reloadOutside(); }) << 1
                                     << "INR";
}

// A settings change made anywhere shows on the page (tile and property) with one notice; a
// change the page does not show sends none.
void TestSettingsModel::followsOnlySettingsAndNewData() {
    QFETCH(StateOp, op);
    QFETCH(int, notices);
    QFETCH(QString, currency);
    Fixture f;
    QSignalSpy changed(f.model.get(), &SettingsModel::changed);

    op(*f.state);

    QCOMPARE(changed.count(), notices);
    QCOMPARE(f.model->currency(), currency);
    const auto& m = *f.model->currencies();
    // The tile for the expected currency must be the selected one.
    const int row = m.indexOf(currency);
    QVERIFY(row >= 0);
    QVERIFY(m.data(rowOf(m, row), CurrencyOptionsModel::SelectedRole).toBool());
}

void TestSettingsModel::unknownCurrencyIsRefused() {
    Fixture f;
    QSignalSpy stateChanged(f.state.get(), &AppState::changed);
    // An unknown code and an empty string are both refused without touching the state.
    QVERIFY(!f.model->chooseCurrency(QStringLiteral("XYZ")));
    QVERIFY(!f.model->chooseCurrency(QString()));
    QCOMPARE(stateChanged.count(), 0);
    QCOMPARE(f.state->tweaks().currency, QStringLiteral("INR"));
}

void TestSettingsModel::choosingAccentWritesItsValue_data() {
    QTest::addColumn<QString>("color");
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("written");
    // The value written is the accent's ARGB as an unsigned decimal: #039BE5 becomes 0xFF039BE5,
    // which is 4278190080 + 236517 = 4278426597. Row 0 holds the default accent, so the rows here
    // start at 1.
    QTest::newRow("light blue") << "#039BE5" << 1 << QByteArray("4278426597");
    QTest::newRow("teal") << "#26A69A" << 2 << QByteArray("4280723098");
    QTest::newRow("purple") << "#7E57C2" << 3 << QByteArray("4286470082");
    QTest::newRow("red") << "#EF5350" << 4 << QByteArray("4293874512");
}

void TestSettingsModel::choosingAccentWritesItsValue() {
    QFETCH(QString, color);
    QFETCH(int, row);
    QFETCH(QByteArray, written);
    Fixture f;
    const auto& m = *f.model->accents();

    QVERIFY(f.model->chooseAccent(QColor(color)));

    QCOMPARE(f.model->accentColor(), QColor(color));
    // Exactly one tile, the chosen row, is selected.
    for (int r = 0; r < m.rowCount(); ++r)
        QCOMPARE(m.data(rowOf(m, r), AccentOptionsModel::SelectedRole).toBool(), r == row);
    const QByteArray text = f.settingsText();
    QVERIFY2(text.contains("\naccentColorValue," + written + "\n"), text.constData());
    // The currency line is unchanged by an accent choice.
    QVERIFY2(text.contains("\ncurrency,INR\n"), text.constData());
}

void TestSettingsModel::choosingTheSelectedAccentStillSaves() {
    Fixture f;
    const auto& m = *f.model->accents();
    // The fixture's first save must finish before the file is removed, or that save could write
    // the file back.
    f.state->waitForSaves();
    // With the file gone, only a new save can bring it back.
    QVERIFY(QFile::remove(f.settingsFile()));
    QSignalSpy stateChanged(f.state.get(), &AppState::changed);
    QSignalSpy rowsChanged(f.model->accents(), &QAbstractItemModel::dataChanged);

    // This is the accent already selected, at row 0.
    QVERIFY(f.model->chooseAccent(QColor(0xFF546E7A)));

    QCOMPARE(stateChanged.count(), 1);
    // No tile changes, so there is no dataChanged; yet the state still changes once and the file
    // is written again.
    QCOMPARE(rowsChanged.count(), 0);
    QVERIFY(m.data(rowOf(m, 0), AccentOptionsModel::SelectedRole).toBool());
    const QByteArray text = f.settingsText();
    QVERIFY2(text.contains("\naccentColorValue,4283723386\n"), text.constData());
}

void TestSettingsModel::unofferedAccentIsRefused() {
    Fixture f;
    QSignalSpy stateChanged(f.state.get(), &AppState::changed);
    // A colour that is not offered, and an invalid QColor, are both refused.
    QVERIFY(!f.model->chooseAccent(QColor(0xFF123456)));
    QVERIFY(!f.model->chooseAccent(QColor()));
    // Same colour channels but see-through is not one of the offered colours.
    QVERIFY(!f.model->chooseAccent(QColor(0x80, 0x03, 0x9B, 0xE5)));
    QCOMPARE(stateChanged.count(), 0);
    // The accent stays at the default.
    QCOMPARE(f.state->tweaks().accentColor, 0xFF546E7Au);
}

void TestSettingsModel::changeFolder_data() {
    QTest::addColumn<QString>("target"); // empty: the chooser is cancelled
    QTest::addColumn<bool>("withData");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QColor>("noticeColor");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QColor>("accent");

    // Cancelling keeps the GBP and purple chosen during the test. A folder with a data set brings
    // its own USD and red. An empty folder starts from INR and the default accent.
    QTest::newRow("cancelled") << QString() << false << QString() << QColor() << "GBP"
                               << QColor(0xFF7E57C2);
    QTest::newRow("folder with a data set") << "existing" << true << "Data loaded from new folder"
                                            << QColor(0xFF26A69A) << "USD" << QColor(0xFFEF5350);
    QTest::newRow("empty folder") << "fresh/nested" << false
                                  << "New folder ready \u2014 no existing data found"
                                  << QColor(0xFF546E7A) << "INR" << QColor(0xFF546E7A);
}

void TestSettingsModel::changeFolder() {
    QFETCH(QString, target);
    QFETCH(bool, withData);
    QFETCH(QString, notice);
    QFETCH(QColor, noticeColor);
    QFETCH(QString, currency);
    QFETCH(QColor, accent);
    Fixture f;
    // The current data set has its own choices, so a switch shows whether they were replaced.
    QVERIFY(f.model->chooseCurrency(QStringLiteral("GBP")));
    QVERIFY(f.model->chooseAccent(QColor(0xFF7E57C2)));
    const QString startFolder = f.storage->folder();

    if (withData) {
        MemoryPreferences otherPrefs;
        // A second storage, with its own preferences and no picker, writes the data set the switch
        // should find. An empty result from setFolder and from saveAndWait means success.
        CsvStorage other(otherPrefs, nullptr);
        QVERIFY(!other.setFolder(f.path(target)));
        StorageData data;
        data.tweaks.currency = QStringLiteral("USD");
        data.tweaks.accentColor = 0xFFEF5350;
        QVERIFY(!other.saveAndWait(data));
    }
    // The fake picker answers the next request with this path, or with nothing, which stands for a
    // cancel.
    f.picker.next = target.isEmpty() ? std::nullopt : std::optional(f.path(target));
    QSignalSpy notices(f.model.get(), &SettingsModel::folderNotice);
    QSignalSpy busy(f.model.get(), &SettingsModel::changingFolderChanged);

    // Every check below runs straight after this call, with no waiting, so the switch must be
    // complete when changeFolder returns.
    f.model->changeFolder();

    QVERIFY(!f.model->changingFolder());
    QCOMPARE(busy.count(), 2); // on while the chooser is open, then off
    QVERIFY(f.model->folderError().isEmpty());
    QCOMPARE(f.model->currency(), currency);
    QCOMPARE(f.model->accentColor(), accent);
    const auto& m = *f.model->currencies();
    QCOMPARE(m.data(rowOf(m, m.indexOf(currency)), CurrencyOptionsModel::SelectedRole).toBool(),
             true);
    // A cancel sends no notice and must leave the folder as it was.
    if (notice.isEmpty()) {
        QCOMPARE(notices.count(), 0);
        QCOMPARE(f.storage->folder(), startFolder);
        return;
    }
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.at(0).at(0).toString(), notice);
    QCOMPARE(notices.at(0).at(1).value<QColor>(), noticeColor);
    QCOMPARE(f.storage->folder(), f.path(target));
    // The folder lies under the test's home, so it is shown from "~".
    const QString shown = f.model->folderDisplayPath();
    QVERIFY2(shown.startsWith(QStringLiteral("~/")), qPrintable(shown));
    QVERIFY2(shown.endsWith('/' + target), qPrintable(shown));
    f.state->waitForSaves();
    // Once saves finish, the new folder holds 9 CSV files.
    QCOMPARE(QDir(f.path(target)).entryList({QStringLiteral("*.csv")}, QDir::Files).size(), 9);
}

void TestSettingsModel::refusedFolderChangesNothing_data() {
    QTest::addColumn<QString>("stage");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("refusal");
    // Three refusals are tested: a path below a regular file, a folder that cannot be written, and
    // a folder whose goals file is a named pipe.
    QTest::newRow("below a file") << "blocker"
                                  << "blocker/data"
                                  << "is a file, not a folder";
    QTest::newRow("read-only folder") << "readonly"
                                      << "locked"
                                      << "cannot write to";
    QTest::newRow("data file that is a pipe") << "pipe"
                                              << "piped"
                                              << "goals_x.csv: it is not a regular file";
}

void TestSettingsModel::refusedFolderChangesNothing() {
    QFETCH(QString, stage);
    QFETCH(QString, target);
    QFETCH(QString, refusal);
    Fixture f;
    QVERIFY(f.model->chooseCurrency(QStringLiteral("GBP")));
    NetWorthItem item;
    item.id = 1;
    item.type = QStringLiteral("Asset");
    item.category = QStringLiteral("Bank");
    item.amount = 100;
    item.monthYear = QStringLiteral("2024-01");
    // A net-worth item and a GBP choice give the current data set content that must survive the
    // refusal.
    f.state->addNwItem(item);
    f.state->waitForSaves();
    const QString folder = f.storage->folder();
    const QString suffix = f.storage->suffix();
    // Taken after saves finish, so the final comparison sees only what the refused switch did.
    const QByteArray settingsBefore = f.settingsText();

    if (stage == "blocker")
        QVERIFY(test::writeAll(f.path("blocker"), "x"));
    if (stage == "pipe") {
        QVERIFY(QDir().mkpath(f.path(target)));
        // A networth file holding only a header sits beside a goals file made as a FIFO with mode
        // 0644.
        QVERIFY(test::writeAll(f.path(target) + "/networth_x.csv", "id\n"));
        QCOMPARE(::mkfifo(QFile::encodeName(f.path(target) + "/goals_x.csv"), 0644), 0);
    }
    if (stage == "readonly") {
        QVERIFY(QDir().mkpath(f.path(target)));
        // Where read-only cannot be enforced for this user, the case is skipped rather than
        // passed.
        if (!test::makeReadOnly(f.path(target)))
            QSKIP("this file system cannot make a folder read-only for this user");
    }
    // Everything in the target, hidden entries included, is listed beforehand to show that the
    // refusal wrote nothing there.
    const QStringList targetBefore =
        QDir(f.path(target)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    f.picker.next = f.path(target);
    QSignalSpy notices(f.model.get(), &SettingsModel::folderNotice);
    QSignalSpy errors(f.model.get(), &SettingsModel::folderErrorChanged);
    QSignalSpy stateChanged(f.state.get(), &AppState::changed);

    f.model->changeFolder();
    // Made writable again straight away, before any check can fail, so the temporary folder can
    // still be removed.
    if (stage == "readonly")
        test::makeWritable(f.path(target));

    QCOMPARE(notices.count(), 0);
    QCOMPARE(errors.count(), 1);
    const QString message = f.model->folderError();
    QVERIFY2(message.contains(refusal), qPrintable(message));
    // The target path must appear exactly once in the message.
    QVERIFY2(message.count(f.path(target)) == 1, qPrintable(message));
    QVERIFY(!f.model->changingFolder());
    // Folder, suffix, preferences, data and settings all stay.
    QCOMPARE(stateChanged.count(), 0);
    QCOMPARE(f.storage->folder(), folder);
    QCOMPARE(f.storage->suffix(), suffix);
    QCOMPARE(f.prefs.text(kPrefDataFolder), std::optional<QString>(folder));
    QCOMPARE(f.prefs.text(kPrefFileSuffix), std::optional<QString>(suffix));
    QCOMPARE(f.state->nwItems().size(), 1);
    QCOMPARE(f.state->tweaks().currency, QStringLiteral("GBP"));
    QCOMPARE(f.settingsText(), settingsBefore);
    QCOMPARE(QDir(f.path(target)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             targetBefore);

    // The next attempt starts clean and a good folder clears the message.
    f.picker.next = f.path(QStringLiteral("good"));
    // The "good" folder does not exist yet. An empty error and a single notice show it was
    // accepted.
    f.model->changeFolder();
    QVERIFY(f.model->folderError().isEmpty());
    QCOMPARE(notices.count(), 1);
}

void TestSettingsModel::copyLink_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("terms") << 0 << QString::fromLatin1(kTermsUrl)
                           << QStringLiteral("Terms and Conditions link copied: ") + kTermsUrl
                           << "pennaro.app/terms";
    QTest::newRow("privacy") << 1 << QString::fromLatin1(kPrivacyUrl)
                             << QStringLiteral("Privacy Policy link copied: ") + kPrivacyUrl
                             << "pennaro.app/privacy";
}

void TestSettingsModel::copyLink() {
    QFETCH(int, index);
    QFETCH(QString, address);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    Fixture f;
    // The clipboard is filled first, so the copy is seen to replace it.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QSignalSpy copied(f.model.get(), &SettingsModel::linkCopied);

    QCOMPARE(f.model->copyLink(index), message);

    // Links are https addresses, which is why the shown address can drop the scheme.
    QVERIFY(address.startsWith(QStringLiteral("https://")));
    QCOMPARE(QGuiApplication::clipboard()->text(), address);
    QCOMPARE(copied.count(), 1);
    QCOMPARE(copied.at(0).at(0).toString(), message);
    const auto& links = *f.model->links();
    QCOMPARE(links.data(rowOf(links, index), SettingsLinksModel::ShownAddressRole).toString(),
             shown);
    QCOMPARE(links.data(rowOf(links, index), SettingsLinksModel::AddressRole).toString(), address);
}

void TestSettingsModel::copyLinkOutOfRangeLeavesClipboard() {
    Fixture f;
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QSignalSpy copied(f.model.get(), &SettingsModel::linkCopied);
    // Indices 2 and -1 fall outside the two links: both return empty text, send no signal and
    // leave the clipboard unchanged.
    QVERIFY(f.model->copyLink(2).isEmpty());
    QVERIFY(f.model->copyLink(-1).isEmpty());
    QCOMPARE(copied.count(), 0);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

void TestSettingsModel::shownAddress_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shown");
    QTest::newRow("https dropped") << "https://example.org/a?b=1"
                                   << "example.org/a?b=1";
    QTest::newRow("only a leading one") << "https://x.org/https://y"
                                        << "x.org/https://y";
    QTest::newRow("plain http kept") << "http://example.org"
                                     << "http://example.org";
    QTest::newRow("no scheme") << "example.org"
                               << "example.org";
}

void TestSettingsModel::shownAddress() {
    QFETCH(QString, address);
    QFETCH(QString, shown);
    // shownAddress is static, so no fixture is needed.
    QCOMPARE(SettingsLinksModel::shownAddress(address), shown);
}

// A QGuiApplication is needed for the clipboard the copyLink tests use.
PNO_TEST_MAIN_WITH(TestSettingsModel, QGuiApplication)

#include "tst_settings_model.moc"
