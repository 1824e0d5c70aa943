// Feeds arbitrary bytes to the data-file reading path as if they were each of the nine files,
// and checks what must hold for any input:
// - decoding, splitting and reading never crash, hang or touch memory they should not;
// - what the writer makes of the records reads back to the same file text, apart from a CR
//   directly before a line end, which every reader takes as part of that line end;
// - the writer's own output is valid UTF-8;
// - every number the readers accept is written in a form that reads back as the same value;
// - reading each file straight from its bytes, as a load does, gives the records and findings
//   the readers give for the parsed rows of the same text.

#include "storage/csv.h"
#include "storage/data_files.h"
#include "storage/extra_columns.h"
#include "storage/file_bytes.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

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
            const QByteArray utf8 = cell.toUtf8();
            const std::string_view bytes(utf8.constData(), size_t(utf8.size()));
            const auto fromText = csv::parseDouble(cell);
            const auto fromBytes = csv::parseDouble(bytes);
            if (fromText.has_value() != fromBytes.has_value() ||
                (fromText && !sameDouble(*fromText, *fromBytes)))
                fail("a number reads otherwise from its bytes", cell);
            if (csv::parseIntegerText(cell) != csv::parseIntegerText(bytes))
                fail("an integer reads otherwise from its bytes", cell);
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

bool sameFindings(const QList<Fallback>& a, const QList<Fallback>& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].line != b[i].line || a[i].column != b[i].column || a[i].cell != b[i].cell ||
            a[i].reason != b[i].reason)
            return false;
    }
    return true;
}

// The rows' readers for one file, with the findings a load reports for it.
void readRows(DataFile file, const csv::Rows& rows, const QStringList& header, StorageData& d,
              FileReport* report) {
    findRowProblems(file, rows, report);
    switch (file) {
    case DataFile::settings: {
        const SettingsValues s = readSettings(rows, report);
        d.efTargetMonths = s.efTargetMonths;
        d.tweaks = AppTweaks{s.accentColor, s.currency};
        break;
    }
    case DataFile::goals:
        d.goals = readGoals(rows, report);
        break;
    case DataFile::networth:
        d.nwItems = readNetWorth(rows, header, d.goals, report);
        break;
    case DataFile::income:
        d.incItems = readIncome(rows, report);
        break;
    case DataFile::expense:
        d.expItems = readExpenses(rows, report);
        break;
    case DataFile::ef:
        d.efEntries = readEfEntries(rows, report);
        break;
    case DataFile::planned:
        d.plannedPct = readPlanned(rows, report);
        break;
    case DataFile::accounts:
        d.accounts = readAccounts(rows, report);
        break;
    case DataFile::transfer_rules:
        d.transferRules = readTransferRules(rows, report);
        break;
    }
}

// Each file read from the bytes against the same file read from the parsed rows. The
// networth file is read with goal ids too, as a header that names them would have it.
void checkBytePath(const QByteArray& bytes, const QString& text) {
    qsizetype openQuote = 0;
    const csv::Rows rows = csv::parse(text, &openQuote);
    const QList<Goal> goals = readGoals(rows, nullptr);
    const QStringList header = csv::firstLineCells(text);
    for (DataFile file : kAllFiles) {
        QByteArray utf8(bytes.constData(), bytes.size());
        csv::makeUtf8(utf8);
        StorageData fromBytes;
        fromBytes.goals = goals;
        SettingsValues settings;
        FileReport byteReport;
        const FileBytesRead read = readFileBytes(
            file, utf8, [](const QStringList&) { return true; }, fromBytes, settings, &byteReport);
        if (read.unclosedQuoteLine != openQuote)
            fail("the bytes and the text disagree on an unclosed quote");
        if (read.header.has_value() != !rows.isEmpty() ||
            (read.header && *read.header != rows.first().cells))
            fail("the bytes and the text disagree on the first row");
        if (!read.read) {
            if (!openQuote)
                fail("bytes not read without an unclosed quote");
            continue;
        }
        fromBytes.efTargetMonths = settings.efTargetMonths;
        fromBytes.tweaks = AppTweaks{settings.accentColor, settings.currency};
        StorageData fromRows;
        fromRows.goals = goals;
        FileReport rowReport;
        readRows(file, rows, header, fromRows, &rowReport);
        if (fileText(file, fromBytes) != fileText(file, fromRows))
            fail("the bytes read into other records than the rows",
                 fileText(file, fromBytes) + QStringLiteral("\n----\n") + fileText(file, fromRows));
        if (byteReport.rowsRead != rowReport.rowsRead ||
            byteReport.rowsSkipped != rowReport.rowsSkipped ||
            !sameFindings(byteReport.fallbacks, rowReport.fallbacks) ||
            !sameFindings(byteReport.problems, rowReport.problems))
            fail("the bytes and the rows give other findings");
    }
}

} // namespace

// Columns after the known ones, and a "sep=," line: whatever the bytes, what is kept comes
// back as it was when the file is written with it and read again.
void checkExtraColumns(const QByteArray& bytes, StorageData data) {
    for (DataFile file : kAllFiles) {
        QByteArray utf8 = bytes;
        csv::makeUtf8(utf8);
        ExtraColumns extras;
        extras.separatorLine = takeSeparatorLine(utf8);
        const ExtraColumns found = findExtraColumns(file, utf8);
        extras.header = found.header;
        extras.width = found.width;
        extras.rows = found.rows;
        if (extras.width == 0 && extras.separatorLine.isEmpty())
            continue;
        data.extras.insert(baseName(file), extras);
        QByteArray written = fileBytes(file, data);
        if (takeSeparatorLine(written) != extras.separatorLine)
            fail("sep line not written back", QString::fromUtf8(extras.separatorLine));
        const ExtraColumns again = findExtraColumns(file, written);
        // As above: a CR the header ends in joins the line end written after it.
        const auto endless = [](QByteArray b) { return b.endsWith('\r') ? b.chopped(1) : b; };
        if (endless(again.header) != endless(extras.header) || again.width != extras.width)
            fail("extra header not written back", QString::fromUtf8(extras.header));
        data.extras.remove(baseName(file));
    }
}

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
    checkBytePath(bytes, decoded.text);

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
    checkExtraColumns(bytes, first);
    return 0;
}
