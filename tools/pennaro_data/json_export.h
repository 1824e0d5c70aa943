#pragma once

#include "models.h"

#include <QByteArray>

#include <cstdio>

namespace pno::tool {

// The data set as one JSON object: the ten fields in their declared order, each record an
// object with its fields in the record's order and absent optional fields left out. Doubles
// are written in their shortest round-trip form (non-finite ones as the strings "NaN",
// "Infinity", "-Infinity"), integers exactly, colours as unsigned integers and the planned
// percentages as [category, pct] pairs in the map's order.
//
// Streams to `out` in large chunks; returns false when writing failed.
bool writeJson(const StorageData& data, std::FILE* out);

// The same text, in memory.
[[nodiscard]] QByteArray toJson(const StorageData& data);

} // namespace pno::tool
