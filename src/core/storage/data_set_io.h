#pragma once

#include "../models.h"
#include "data_files.h"
#include "file_writer.h"

#include <QList>
#include <QString>

#include <optional>

// Reading and writing a whole data set: the nine files of one folder and suffix.
namespace pno {

struct FileLoadReport {
    datafiles::DataFile file{};
    QString path;
    bool exists = false;
    bool windows1252 = false;
    std::optional<QString> readError; // the file exists but could not be read
    datafiles::FileReport rows;
};

struct LoadReport {
    QList<FileLoadReport> files; // in reading order
    [[nodiscard]] bool hasUnreadable() const;
    // "networth_x.csv: Permission denied" for the first unreadable file, or empty.
    [[nodiscard]] QString firstUnreadable() const;
};

// Reads the set in the order settings, goals, networth, income, expense, ef, planned,
// accounts, transfer_rules. Missing files read as empty; never fails as a whole.
[[nodiscard]] StorageData loadDataSet(const QString& folder, const QString& suffix,
                                      LoadReport* report = nullptr);

// Creates the folder with any missing parents; no error when it exists. The error names the
// folder ("/x/a: Not a directory"); an empty path is refused.
[[nodiscard]] std::optional<QString> makeFolder(const QString& folder);

// Creates the folder with its parents, then writes all nine files in save order, going on
// after a failure. Returns the first error, "<file path>: <error>", or nothing when all
// were written.
[[nodiscard]] std::optional<QString> saveDataSet(const QString& folder, const QString& suffix,
                                                 const StorageData& data, FileWriter& writer);

} // namespace pno
