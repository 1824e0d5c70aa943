// Feeds arbitrary bytes to the data-file reading path as if they were each of the nine files,
// and checks what must hold for any input:
// - decoding, splitting and reading never crash, hang or touch memory they should not;
// - what the writer makes of the records reads back to the same file text, apart from a CR
//   directly before a line end, which every reader takes as part of that line end;
// - the writer's own output is valid UTF-8;
// - every number the readers accept is written in a form that reads back as the same value.

#include "storage/csv.h"
#include "storage/data_files.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace pno;
using namespace pno::datafiles;

namespace {

[[noreturn]] void fail(const char* what, const QString& detail = {}) {
    std::fprintf(stderr, "fuzz check failed: %s\n%s\n", what, detail.toUtf8().constData());
    std::abort();
}

bool sameDouble(double a, double b) {
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

QString withoutCrBeforeLf(QString text) {
    while (text.contains(QStringLiteral("\r\n")))
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// All nine files of a data set read from the same text. The networth file is read in the
// name layout: the id layout resolves links to untrimmed goal names, which is not a fixpoint.
StorageData readAll(const QString& text, FileReport* report) {
    const csv::Rows rows = csv::parse(text);
    StorageData d;
    const SettingsValues s = readSettings(rows, report);
    d.goals = readGoals(rows, report);
    d.nwItems = readNetWorth(rows, {}, d.goals, report);
    d.incItems = readIncome(rows, report);
    d.expItems = readExpenses(rows, report);
    d.efEntries = readEfEntries(rows, report);
    d.efTargetMonths = s.efTargetMonths;
    d.tweaks = AppTweaks{s.accentColor, s.currency};
    d.plannedPct = readPlanned(rows, report);
    d.accounts = readAccounts(rows, report);
    d.transferRules = readTransferRules(rows, report);
    return d;
}

void checkNumbers(const csv::Rows& rows) {
    for (const csv::Row& r : rows) {
        for (const QString& cell : r.cells) {
            if (const auto v = csv::parseDouble(cell)) {
                const QString written = csv::formatDouble(*v);
                const auto back = csv::parseDouble(written);
                if (!back || !sameDouble(*back, *v))
                    fail("double does not read back", cell + QStringLiteral(" -> ") + written);
            }
            if (const auto n = csv::parseIntegerText(cell)) {
                if (csv::parseIntegerText(csv::formatInt(*n)) != n)
                    fail("integer does not read back", cell);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const csv::DecodedText decoded = csv::decode(bytes);
    if (decoded.text.startsWith(QChar(0xFEFF)))
        fail("byte-order mark left in the text");

    const csv::Rows rows = csv::parse(decoded.text);
    for (const csv::Row& r : rows) {
        if (r.cells.isEmpty() || r.line < 1)
            fail("row without cells or line");
    }
    checkNumbers(rows);

    // The goal-id layout only has to survive arbitrary input.
    const QStringList header = csv::firstLineCells(decoded.text);
    FileReport nwReport;
    const auto linked = readNetWorth(rows, header + QStringList{QStringLiteral("goalId")},
                                     readGoals(rows, nullptr), &nwReport);
    if (nwReport.rowsRead != linked.size())
        fail("rowsRead does not count the records");

    FileReport report;
    const StorageData first = readAll(decoded.text, &report);
    for (const Fallback& f : report.fallbacks) {
        if (f.cell.isEmpty() || f.reason.isEmpty() || f.column < 1 || f.line < 1)
            fail("fallback without cell, reason or position", f.reason);
    }

    for (DataFile file : kAllFiles) {
        const QString text = fileText(file, first);
        const csv::DecodedText again = csv::decode(text.toUtf8());
        if (again.windows1252 || again.text != text)
            fail("written text does not decode as itself");
        const StorageData second = readAll(text, nullptr);
        const QString rewritten = fileText(file, second);
        if (withoutCrBeforeLf(rewritten) != withoutCrBeforeLf(text))
            fail("written file does not read back", text + QStringLiteral("\n----\n") + rewritten);
    }
    return 0;
}
