/*
 * Checks that a data file with columns after the known ones, or with a leading "sep=," line, loads
 * without errors or fallbacks and is written back byte for byte. keptThroughSaves writes one file
 * into an empty temporary folder and loads the whole set with loadDataSet. It then saves unchanged
 * through a FakeFileWriter, adds one record with addRecord, and saves again. It checks the new row
 * gets empty extra cells and the file then survives two reload-and-save rounds. The other tests
 * check that known cells are read past the extras, that a removed row's extras go with it, that
 * error lines count the sep line, and that other header shapes are still refused.
 */
#include "storage/data_files.h"
#include "storage/data_set_io.h"
#include "storage_test_helpers.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <QTest>

using namespace pno;
using pno::datafiles::DataFile;

// Columns a user adds in a spreadsheet, and the "sep=," line spreadsheets write first: read
// past, and kept byte for byte through every save.
namespace {

// One suffix shared by every call, so that path(), loadDataSet and saveDataSet all name the same
// files.
const QString kSuffix = QStringLiteral("_20240115_093045");

// Full path of the data file of kind `file` in `folder`, under kSuffix.
QString path(const QString& folder, DataFile file) {
    return datafiles::filePath(folder, file, kSuffix);
}

// Adds one record with id 999 (key "New" in planned) to the data of `file`, and gives the
// known cells the writer writes for it.
QByteArray addRecord(StorageData& data, DataFile file) {
    // The returned bytes are the known cells only; the caller appends the empty extras. For goals
    // the trailing ",,,0" comes from the two nullopt fields and 0u. For networth the trailing "0,"
    // comes from false and an empty goal. The default gives no record and empty bytes, and no data
    // row uses it.
    switch (file) {
    case DataFile::expense:
        data.expItems.append({999, "Essential", "Food", "new", 2.5, "2024-04"});
        return "999,Essential,Food,new,2.5,2024-04";
    case DataFile::networth:
        data.nwItems.append({999, "Asset", "Cash", "new", 2.5, "2024-04", false, std::nullopt});
        return "999,Asset,Cash,new,2.5,2024-04,0,";
    case DataFile::goals:
        data.goals.append({999, "New", 10.0, 1.0, std::nullopt, std::nullopt, 0u});
        return "999,New,10.0,1.0,,,0";
    case DataFile::planned:
        // Planned data is keyed by name with a percent, so its row has no id cell.
        data.plannedPct.set("New", 5.0);
        return "New,5.0";
    default:
        return {};
    }
}

} // namespace

class TestExtraColumns : public QObject {
    Q_OBJECT
private slots:
    void keptThroughSaves_data() {
        QTest::addColumn<DataFile>("file");
        // Has no trailing newline, so the expected text after an added record joins it with "\n".
        QTest::addColumn<QByteArray>("written"); // as the writer writes its known cells
        // Records expected across the whole set; only this one file exists, so it is this file's
        // row count.
        QTest::addColumn<int>("records");
        // Commas appended after the new row's known cells, one per extra header cell; "notes,,tag"
        // is three cells, so ",,,".
        QTest::addColumn<QByteArray>("newRowExtras");
        // A quoted comma, a quoted newline with doubled quotes, a row with no notes cell, and a
        // last cell with spaces. All must reach the file again unchanged.
        QTest::newRow("a notes column, quoted cells and a short row")
            << DataFile::expense
            << QByteArray("id,type,category,description,amount,monthYear,notes\n"
                          "1,Essential,Rent,flat,900.0,2024-03,\"paid late, again\"\n"
                          "2,Essential,Food,shop,20.5,2024-03,\"two\nlines \"\"quoted\"\"\"\n"
                          "3,Essential,Food,shop,1.0,2024-03\n"
                          "4,Essential,Food,shop,2.0,2024-03,  spaced  ")
            << 4 << QByteArray(",");
        // An empty header cell still counts as a column, so the new row gets three commas.
        QTest::newRow("several columns, some empty")
            << DataFile::expense
            << QByteArray("id,type,category,description,amount,monthYear,notes,,tag\n"
                          "1,Essential,Rent,flat,900.0,2024-03,,,x\n"
                          "2,Essential,Rent,flat,900.0,2024-04,a,b,c")
            << 2 << QByteArray(",,,");
        // Twelve cells: once taken for the older, wider layout.
        QTest::newRow("networth with four more columns")
            << DataFile::networth
            << QByteArray("id,type,category,description,amount,monthYear,isEmergencyFund,goal,"
                          "a,b,c,d\n"
                          "1,Asset,Cash,wallet,10.0,2024-03,1,House,1,2,3,4")
            << 1 << QByteArray(",,,,");
        // Eight cells: once taken for the older layout with a column after the name.
        QTest::newRow("goals with one more column")
            << DataFile::goals
            << QByteArray("id,name,target,current,deadline,description,colorValue,owner\n"
                          "5,Car,100.0,10.0,2025-01,,4278229477,Ann")
            << 1 << QByteArray(",");
        // Extras also work on the planned file, whose key column is a name rather than an id.
        QTest::newRow("planned keyed by category")
            << DataFile::planned
            << QByteArray("category,pct,why\nStocks,60.0,growth\nBonds,40.0,\"calm, safe\"") << 2
            << QByteArray(",");
        // With no extra columns newRowExtras is empty, so only the sep line itself must be kept.
        QTest::newRow("sep line alone")
            << DataFile::expense
            << QByteArray("sep=,\nid,type,category,description,amount,monthYear\n"
                          "1,Essential,Rent,flat,900.0,2024-03")
            << 1 << QByteArray();
        // Only the sep line ends in CRLF. Because the check compares bytes, that mixed ending must
        // be kept as well.
        QTest::newRow("sep line with CRLF and a notes column")
            << DataFile::expense
            << QByteArray("sep=,\r\nid,type,category,description,amount,monthYear,notes\n"
                          "1,Essential,Rent,flat,900.0,2024-03,kept")
            << 1 << QByteArray(",");
    }
    // Each save must return nullopt, meaning success. File bytes are compared after the unchanged
    // save, after adding a record, and after each of two reload-and-save rounds.
    void keptThroughSaves() {
        QFETCH(DataFile, file);
        QFETCH(QByteArray, written);
        QFETCH(int, records);
        QFETCH(QByteArray, newRowExtras);
        QTemporaryDir dir;
        const QString filePath = path(dir.path(), file);
        // Only this one file is written; the rest of the set is absent from the folder.
        QVERIFY(test::writeAll(filePath, written));

        LoadReport report;
        StorageData data = loadDataSet(dir.path(), kSuffix, &report);
        QVERIFY2(!report.hasUnreadable(), qPrintable(report.firstUnreadable()));
        // The four containers are summed so one check serves every file kind.
        const int read = int(data.expItems.size() + data.nwItems.size() + data.goals.size() +
                             data.plannedPct.size());
        QCOMPARE(read, records);
        for (const FileLoadReport& f : report.files)
            QVERIFY2(f.rows.fallbacks.isEmpty(), qPrintable(f.path)); // extras read as nothing

        // A save with nothing changed gives the file back as it was.
        test::FakeFileWriter writer;
        // saveDataSet returns nullopt on success and a message otherwise.
        QCOMPARE(saveDataSet(dir.path(), kSuffix, data, writer), std::nullopt);
        QCOMPARE(test::readAll(filePath), written);

        // A new record gets empty extra cells; the rest stays, through two more saves.
        const QByteArray newRow = addRecord(data, file);
        QCOMPARE(saveDataSet(dir.path(), kSuffix, data, writer), std::nullopt);
        // For goals this is "...,Ann\n999,New,10.0,1.0,,,0," with one empty extra cell.
        const QByteArray expected = written + "\n" + newRow + newRowExtras;
        QCOMPARE(test::readAll(filePath), expected);
        for (int i = 0; i < 2; ++i) {
            // Each round loads afresh, so the extras must come back from the file as saved, not
            // from `data`.
            const StorageData again = loadDataSet(dir.path(), kSuffix);
            QCOMPARE(saveDataSet(dir.path(), kSuffix, again, writer), std::nullopt);
            QCOMPARE(test::readAll(filePath), expected);
        }
    }

    // The header names are capitalised here. The extra cells "0,x,y,z" follow the known ones, so a
    // reader taking cells from the wrong place would get a false flag or a wrong goal.
    void readPastTheExtraCells() {
        QTemporaryDir dir;
        QVERIFY(test::writeAll(path(dir.path(), DataFile::networth),
                               "ID,Type,Category,Description,Amount,MonthYear,IsEmergencyFund,"
                               "Goal,a,b,c,d\n1,Asset,Cash,wallet,10.0,2024-03,1,House,0,x,y,z"));
        const StorageData data = loadDataSet(dir.path(), kSuffix);
        QCOMPARE(data.nwItems.size(), 1);
        QCOMPARE(data.nwItems[0].isEmergencyFund, true);
        QCOMPARE(data.nwItems[0].goal, std::optional<QString>("House"));
    }

    // A removed record takes its extra cells with it.
    void removedRecordTakesItsCells() {
        QTemporaryDir dir;
        const QString filePath = path(dir.path(), DataFile::expense);
        QVERIFY(test::writeAll(filePath, "id,type,category,description,amount,monthYear,notes\n"
                                         "1,Essential,Rent,flat,900.0,2024-03,one\n"
                                         "2,Essential,Rent,flat,900.0,2024-04,two"));
        StorageData data = loadDataSet(dir.path(), kSuffix);
        QCOMPARE(data.expItems.size(), 2);
        // Drops record 1, so its "one" cell must not be left behind or moved onto record 2.
        data.expItems.removeFirst();
        test::FakeFileWriter writer;
        QCOMPARE(saveDataSet(dir.path(), kSuffix, data, writer), std::nullopt);
        QCOMPARE(test::readAll(filePath),
                 QByteArray("id,type,category,description,amount,monthYear,notes\n"
                            "2,Essential,Rent,flat,900.0,2024-04,two"));
    }

    // Lines are counted in the file as written, the "sep=," line included.
    void linesCountTheSeparatorLine() {
        QTemporaryDir dir;
        QVERIFY(test::writeAll(path(dir.path(), DataFile::expense),
                               "sep=,\nid,type,category,description,amount,monthYear\n"
                               "1,Essential,Rent,flat,\"1,5\",2024-03\n"
                               "2,Essential,Rent,flat,\"open"));
        LoadReport report;
        (void)loadDataSet(dir.path(), kSuffix, &report);
        for (const FileLoadReport& f : report.files) {
            if (f.file != DataFile::expense)
                continue;
            // An unclosed quote makes the file unreadable, so readError is set rather than a
            // fallback.
            QVERIFY(f.readError);
            QVERIFY2(f.readError->contains("line 4"), qPrintable(*f.readError));
        }
        // The same report object is reused for the second load, with the broken row gone.
        QVERIFY(test::writeAll(path(dir.path(), DataFile::expense),
                               "sep=,\nid,type,category,description,amount,monthYear\n"
                               "1,Essential,Rent,flat,\"1,5\",2024-03"));
        (void)loadDataSet(dir.path(), kSuffix, &report);
        for (const FileLoadReport& f : report.files) {
            if (f.file == DataFile::expense) {
                QCOMPARE(f.rows.fallbacks.size(), 1);
                QCOMPARE(f.rows.fallbacks[0].line, qsizetype(3));
            }
        }
    }

    // Only columns after the known ones in their order are taken; all else is refused still.
    void otherHeadersAreStillRefused_data() {
        // Each header is followed by one valid expense row, so only the header can cause the
        // refusal.
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("a known column missing")
            << QByteArray("id,type,category,amount,monthYear,notes");
        QTest::newRow("a column before the known ones")
            << QByteArray("notes,id,type,category,description,amount,monthYear");
        QTest::newRow("a column among the known ones")
            << QByteArray("id,type,category,notes,description,amount,monthYear");
        // The header uses ";" but the data row uses ",", and a sep line naming anything but "," is
        // refused.
        QTest::newRow("sep line naming another separator")
            << QByteArray("sep=;\nid;type;category;description;amount;monthYear");
    }
    void otherHeadersAreStillRefused() {
        QFETCH(QByteArray, header);
        QTemporaryDir dir;
        const QByteArray bytes = header + "\n1,Essential,Rent,flat,900.0,2024-03";
        QVERIFY(test::writeAll(path(dir.path(), DataFile::expense), bytes));
        LoadReport report;
        (void)loadDataSet(dir.path(), kSuffix, &report);
        // The refusal must name the expense file first, since no other file is present.
        QVERIFY(report.hasUnreadable());
        QVERIFY2(report.firstUnreadable().startsWith("expense"),
                 qPrintable(report.firstUnreadable()));
    }
};

PNO_TEST_MAIN(TestExtraColumns)

#include "tst_extra_columns.moc"
