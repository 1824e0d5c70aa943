#pragma once

// A data set that uses every kind of field, shared by the storage tests, and what they need
// to write and compare data sets.

#include "app_state.h"
#include "fake_file_writer.h"
#include "models.h"
#include "record_text.h"
#include "storage/csv_storage.h"
#include "storage/file_writer.h"
#include "storage/preferences.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <memory>

namespace pno::test {

// The test data sets, and files in forms the reader does not take for its own.
inline const QString kDataSets = QStringLiteral(PNO_TEST_DATA_DIR "/sets");
inline const QString kForeignFiles = QStringLiteral(PNO_TEST_DATA_DIR "/foreign");

// Copies the files (not the folders) of one folder into another.
inline bool copyFolder(const QString& from, const QString& to) {
    const QStringList names = QDir(from).entryList(QDir::Files);
    for (const QString& name : names) {
        if (!QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name))
            return false;
    }
    return true;
}

// A storage and a state on one folder whose data set has the given file suffix.
struct FolderEnv {
    FolderEnv(const QString& folder, const QString& suffix,
              std::shared_ptr<FileWriter> writer = std::make_shared<AtomicFileWriter>())
        : storage(prefs, nullptr, std::move(writer)) {
        prefs.setText(kPrefDataFolder, folder);
        prefs.setText(kPrefFileSuffix, suffix);
        storage.init();
    }
    MemoryPreferences prefs;
    CsvStorage storage;
    AppState state;
};

// Every list non-empty, optional fields both present and absent, texts that need quoting,
// a leading blank, non-ASCII text and a whole-number amount.
inline StorageData richData() {
    StorageData d;
    d.nwItems = {
        {1705300000001, QStringLiteral("Asset"), QStringLiteral("Savings"),
         QStringLiteral("Bank, \"main\""), 1500.0, QStringLiteral("2024-01"), true,
         QStringLiteral("House")},
        {1705300000002, QStringLiteral("Liability"), QStringLiteral("Loans"),
         QStringLiteral(" car\nloan"), 0.30000000000000004, QStringLiteral("2024-02"), false,
         std::nullopt},
    };
    d.incItems = {{11, QStringLiteral("Active Income"), QStringLiteral("Salary"),
                   QStringLiteral("Gehalt für März"), 4200.5, QStringLiteral("2024-03")}};
    d.expItems = {
        {21, QStringLiteral("Essential"), QStringLiteral("007"), QStringLiteral("Rent"), 900.0,
         QStringLiteral("2024-03")},
        {-22, QStringLiteral("Non Essential"), QStringLiteral("Café"), QStringLiteral("☕ x2"), 7.25,
         QStringLiteral("2024-03")},
    };
    d.goals = {
        {31, QStringLiteral("House"), 50000.0, 1200.0, QStringLiteral("2026-06"),
         QStringLiteral("Deposit, then more"), 0xFF039BE5u},
        {32, QStringLiteral("Trip"), 3000.0, 0.0, std::nullopt, std::nullopt, 0x00000000u},
    };
    d.efEntries = {{41, QStringLiteral("2024-01"), 10000.0, 500.0, QStringLiteral("bonus")},
                   {42, QStringLiteral("2024-02"), 10500.0, 500.0, std::nullopt}};
    d.efTargetMonths = 9;
    d.tweaks.accentColor = 0xFF7E57C2u;
    d.tweaks.currency = QStringLiteral("EUR");
    d.plannedPct.set(QStringLiteral("Stocks"), 60.0);
    d.plannedPct.set(QStringLiteral("Bonds"), 25.5);
    d.plannedPct.set(QStringLiteral("Gold, bars"), 14.5);
    d.accounts = {
        {51, QStringLiteral("Checking"), 2500.75, QStringLiteral("main"),
         QStringLiteral("2020-01-01"), QStringLiteral("2030-12-31"), 3.5, QStringLiteral("no fees"),
         QStringLiteral("Ann")},
        {52, QStringLiteral("Deposit"), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt, std::nullopt, std::nullopt},
    };
    d.transferRules = {{61, 51, 52, 200.0, 5, QStringLiteral("monthly")},
                       {62, 52, 51, 10.0, 31, std::nullopt}};
    return d;
}

} // namespace pno::test
