#pragma once

#include "../models.h"
#include "data_files.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Columns a spreadsheet user added after the known ones, and the "sep=," line spreadsheets
// write first: kept as written through every save.
namespace pno::datafiles {

// The key a row's extra cells are kept under: the record's id as the writer writes it, or
// the trimmed key of a settings or planned row.
[[nodiscard]] QString extraRowKey(DataFile file, QStringView firstCell);
[[nodiscard]] inline QString extraRowKey(qint64 id) {
    return QString::number(id);
}

// The number of known columns when the header row (its cells as written) is the current
// layout followed by more cells; 0 otherwise. Names compare ignoring case.
[[nodiscard]] qsizetype knownWidthBeforeExtras(DataFile file, const QStringList& header);

// Removes a first line "sep=," (with its line end) from UTF-8 bytes and returns it as it was
// written; returns nothing and changes nothing without one.
[[nodiscard]] QByteArray takeSeparatorLine(QByteArray& utf8);

// The extra columns of a file's UTF-8 bytes (without any "sep=," line): the header's and
// each row's bytes from the separator before the first extra cell to the line end, by row
// key. Empty (no width) when the header has no extra columns.
[[nodiscard]] ExtraColumns findExtraColumns(DataFile file, const QByteArray& utf8);

} // namespace pno::datafiles
