#pragma once

#include "../models.h"
#include "data_files.h"
#include "file_stamps.h"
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
    qsizetype windows1252Line = 0; // line of the first byte read as Windows-1252
    bool empty = false;            // exists with no bytes at all
    // The file exists but could not be read, or is in a form this program cannot read
    // without guessing (other separators, UTF-16, an open quote, an unknown header row).
    std::optional<QString> readError;
    datafiles::FileReport rows;
    ExtraColumns extras; // moved into the data set's extras by loadDataSet
};

struct LoadReport {
    QList<FileLoadReport> files; // in reading order
    [[nodiscard]] bool hasUnreadable() const;
    // "networth_x.csv: Permission denied" for the first unreadable file, or empty.
    [[nodiscard]] QString firstUnreadable() const;
};

// Reads the set in the order settings, goals, networth, income, expense, ef, planned,
// accounts, transfer_rules, and reports the files in that order; large item files are read
// side by side on threads of their own, after the goals. Missing files read as empty; never
// fails as a whole. `stamps`, when given, learns what each file was as read.
[[nodiscard]] StorageData loadDataSet(const QString& folder, const QString& suffix,
                                      LoadReport* report = nullptr, FileStamps* stamps = nullptr);

// The marker a save writes once all nine temporary files are complete and synced, and
// removes once they have replaced the real files: while it exists, the temporary files
// are the newest data set.
[[nodiscard]] QString saveMarkerPath(const QString& folder, const QString& suffix);

// Finishes or discards what a save interrupted by a crash left in the folder: with the
// marker present the complete temporary files replace the real ones; otherwise temporary
// files of this data set (ours and older QSaveFile ones) are removed. Call only while
// holding the folder's lock. Returns a line for the log when anything was done.
struct Recovery {
    int replaced = 0;
    int removed = 0;
    std::optional<QString> error;
};
Recovery recoverInterruptedSave(const QString& folder, const QString& suffix);

// Creates the folder with any missing parents; no error when it exists. The error names the
// folder ("/x/a: Not a directory"); an empty path is refused.
[[nodiscard]] std::optional<QString> makeFolder(const QString& folder);

// Creates the folder with its parents, then saves in two phases: the nine temporary files
// are written and synced in save order, then the marker, then all nine replace the real
// files back to back. A failure while writing removes the temporary files and leaves every
// old file as it was. With `stamps`, a file changed by someone else since this program
// last read or wrote it stops the save before anything is written, and again once the
// temporary files and the marker are synced: then none is renamed. Returns the first
// error, "<file path>: <error>", or nothing when all were written.
[[nodiscard]] std::optional<QString> saveDataSet(const QString& folder, const QString& suffix,
                                                 const StorageData& data, FileWriter& writer,
                                                 FileStamps* stamps = nullptr);

// The error text of a save stopped by an outside change.
[[nodiscard]] QString changedOutsideError(const QStringList& names);

} // namespace pno
