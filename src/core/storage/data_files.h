#pragma once

#include "../models.h"
#include "csv.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The nine file layouts: rows to records and records to file text.
namespace pno::datafiles {

enum class DataFile {
    networth,
    income,
    expense,
    goals,
    ef,
    settings,
    planned,
    accounts,
    transfer_rules
};

// Write order of a save.
inline constexpr std::array<DataFile, 9> kAllFiles = {
    DataFile::networth, DataFile::income,   DataFile::expense,
    DataFile::goals,    DataFile::ef,       DataFile::settings,
    DataFile::planned,  DataFile::accounts, DataFile::transfer_rules,
};

[[nodiscard]] QString baseName(DataFile file); // "networth", "transfer_rules", ...
[[nodiscard]] QStringList headerRow(DataFile file);
// folder + "/" + base name + suffix + ".csv"
[[nodiscard]] QString filePath(const QString& folder, DataFile file, const QString& suffix);

// A cell whose text could not be used and fell back to a default.
struct Fallback {
    qsizetype line = 0;
    int column = 0; // 1-based
    QString cell;
    QString reason;
};

// Where readers report fallbacks; readers given none report nothing.
struct FileReport {
    qsizetype rowsRead = 0;
    qsizetype rowsSkipped = 0; // blank or without an id / key
    QList<Fallback> fallbacks;
    // Read as written, but worth a look: rows with missing cells, numbers too large for a
    // double (read as infinity), ids that occur more than once in the file.
    QList<Fallback> problems;
};

// Adds the problems of the file's rows (header included) to `report`: short rows and
// repeated ids. Overflowing numbers are noted by the column readers.
void findRowProblems(DataFile file, const csv::Rows& rows, FileReport* report);

// Rows after the header, with those whose first cell is empty dropped (and counted).
[[nodiscard]] csv::Rows dataRows(const csv::Rows& all, FileReport* report);

// Every reader below takes the whole parse of its file, header row included: it drops the
// header and the rows without an id (or key) itself.

[[nodiscard]] QList<ExpenseItem> readExpenses(const csv::Rows& rows, FileReport* report);
[[nodiscard]] QList<IncomeItem> readIncome(const csv::Rows& rows, FileReport* report);
[[nodiscard]] QList<Goal> readGoals(const csv::Rows& rows, FileReport* report);
// `header` holds the trimmed cells of the networth file's first line; when one is
// "goalId" the goal column holds ids and resolves to the names of `goals`.
[[nodiscard]] QList<NetWorthItem> readNetWorth(const csv::Rows& rows, const QStringList& header,
                                               const QList<Goal>& goals, FileReport* report);
[[nodiscard]] QList<EFEntry> readEfEntries(const csv::Rows& rows, FileReport* report);
[[nodiscard]] QList<Account> readAccounts(const csv::Rows& rows, FileReport* report);
[[nodiscard]] QList<TransferRule> readTransferRules(const csv::Rows& rows, FileReport* report);
[[nodiscard]] PlannedPct readPlanned(const csv::Rows& rows, FileReport* report);

struct SettingsValues {
    QString currency = kDefaultCurrency;
    quint32 accentColor = kDefaultAccentColor;
    qint64 efTargetMonths = kDefaultEfTargetMonths;
};
[[nodiscard]] SettingsValues readSettings(const csv::Rows& rows, FileReport* report);

// The column readers, by cell position. Cells beyond the row's end are missing. Numbers are
// read with surrounding white space ignored; a blank cell counts as empty. A non-empty cell
// that cannot be used as written is reported to `report` (when given) as a fallback.
namespace column {
[[nodiscard]] QString _s(const csv::Row& row, qsizetype i);
[[nodiscard]] std::optional<QString> _sn(const csv::Row& row, qsizetype i);
[[nodiscard]] double _d(const csv::Row& row, qsizetype i, FileReport* report);
[[nodiscard]] std::optional<double> _dn(const csv::Row& row, qsizetype i, FileReport* report);
[[nodiscard]] qint64 _i(const csv::Row& row, qsizetype i, FileReport* report);
[[nodiscard]] std::optional<qint64> _in(const csv::Row& row, qsizetype i, FileReport* report);
} // namespace column

// The whole text of one file for a data set, header first, in the writer's dialect.
[[nodiscard]] QString fileText(DataFile file, const StorageData& data);

} // namespace pno::datafiles
