#pragma once

// One exact text per record, so a failed comparison shows both records in full: amounts
// with every digit (and "-0", "nan"), absent optionals as <absent>, line ends escaped.
// The toString overloads are what QCOMPARE prints for records and lists of them.

#include "models.h"

#include <QString>
#include <QStringList>

namespace pno {

char* toString(const ExpenseItem& item);
char* toString(const IncomeItem& item);
char* toString(const NetWorthItem& item);
char* toString(const Goal& goal);
char* toString(const EFEntry& entry);
char* toString(const Account& account);
char* toString(const TransferRule& rule);
char* toString(const AppTweaks& tweaks);
char* toString(const PlannedPct& planned);
char* toString(const StorageData& data);
char* toString(const OptionalText& text);

} // namespace pno

namespace pno::test {

QString recordText(const ExpenseItem& item);
QString recordText(const IncomeItem& item);
QString recordText(const NetWorthItem& item);
QString recordText(const Goal& goal);
QString recordText(const EFEntry& entry);
QString recordText(const Account& account);
QString recordText(const TransferRule& rule);
QString recordText(const AppTweaks& tweaks);
QString recordText(const PlannedPct& planned);

// One line per record, each named by its list and position ("goals[1]: ..."), then the
// single values. Comparing these compares bit for bit where operator== cannot: NaN matches
// NaN and -0 differs from 0, as a round trip through the files must keep them.
QStringList exactLines(const StorageData& data);

} // namespace pno::test
