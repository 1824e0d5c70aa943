#pragma once

#include "data_files.h"
#include "file_writer.h"

#include <QByteArray>
#include <QStringView>

// The writing side of the data files, straight into UTF-8 bytes: a save of a large set never
// holds the whole text twice, once as UTF-16 and once converted.

namespace pno::csv {

// One cell as written (see appendCell): exactly the bytes converting the text form gives.
void appendCell(QByteArray& out, QStringView cell);
// formatDouble(value) appended as bytes.
void appendDouble(QByteArray& out, double value);

} // namespace pno::csv

namespace pno::datafiles {

// The whole of one file for a data set as saved: header first, in the writer's dialect.
[[nodiscard]] QByteArray fileBytes(DataFile file, const StorageData& data);

// The same bytes as fileBytes, handed to `sink` in pieces of about a megabyte as they are
// built. False when the sink refused a piece (nothing more reaches it then).
bool writeFileBytes(DataFile file, const StorageData& data, const ByteSink& sink);

} // namespace pno::datafiles
