/*
 * Turns the CSV files of a data set into records: each file kind has a name, a header and a reader
 * whose row method fills one record per keyed row. The readers are templates over a cell
 * interface, so the same code reads rows already parsed into texts (TextCells, through the read
 * functions and column helpers) and rows split straight from a file's UTF-8 bytes (ByteCells,
 * through readFileBytes). Readers note cells they had to guess at in the FileReport and add their
 * row count when finished. On the byte path RowProblems checks row widths and repeated ids
 * alongside the reader. Records and report are handed over only when the header was accepted and
 * no quote was left open.
 */
#include "data_files.h"

#include "../text.h"
#include "extra_columns.h"
#include "memory_pages.h"

#include <QHash>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

namespace pno::datafiles {

// Maps each file kind to the stem of its file name; a value outside the enum falls through to an
// empty name.
QString baseName(DataFile file) {
    switch (file) {
    case DataFile::networth:
        return QStringLiteral("networth");
    case DataFile::income:
        return QStringLiteral("income");
    case DataFile::expense:
        return QStringLiteral("expense");
    case DataFile::goals:
        return QStringLiteral("goals");
    case DataFile::ef:
        return QStringLiteral("ef");
    case DataFile::settings:
        return QStringLiteral("settings");
    case DataFile::planned:
        return QStringLiteral("planned");
    case DataFile::accounts:
        return QStringLiteral("accounts");
    case DataFile::transfer_rules:
        return QStringLiteral("transfer_rules");
    }
    return {};
}

// The column names in order. RowProblems takes the size of this list as the width every row should
// have: eight for networth, two for settings and planned.
QStringList headerRow(DataFile file) {
    switch (file) {
    case DataFile::networth:
        return {QStringLiteral("id"),
                QStringLiteral("type"),
                QStringLiteral("category"),
                QStringLiteral("description"),
                QStringLiteral("amount"),
                QStringLiteral("monthYear"),
                QStringLiteral("isEmergencyFund"),
                QStringLiteral("goal")};
    case DataFile::income:
    case DataFile::expense:
        return {QStringLiteral("id"),       QStringLiteral("type"),
                QStringLiteral("category"), QStringLiteral("description"),
                QStringLiteral("amount"),   QStringLiteral("monthYear")};
    case DataFile::goals:
        return {QStringLiteral("id"),        QStringLiteral("name"),
                QStringLiteral("target"),    QStringLiteral("current"),
                QStringLiteral("deadline"),  QStringLiteral("description"),
                QStringLiteral("colorValue")};
    case DataFile::ef:
        return {QStringLiteral("id"), QStringLiteral("monthYear"), QStringLiteral("balance"),
                QStringLiteral("contribution"), QStringLiteral("note")};
    case DataFile::settings:
        return {QStringLiteral("key"), QStringLiteral("value")};
    case DataFile::planned:
        return {QStringLiteral("category"), QStringLiteral("pct")};
    case DataFile::accounts:
        return {
            QStringLiteral("id"),           QStringLiteral("name"),      QStringLiteral("balance"),
            QStringLiteral("note"),         QStringLiteral("startDate"), QStringLiteral("stopDate"),
            QStringLiteral("interestRate"), QStringLiteral("comments"),  QStringLiteral("nominee")};
    case DataFile::transfer_rules:
        return {QStringLiteral("id"),          QStringLiteral("fromAccountId"),
                QStringLiteral("toAccountId"), QStringLiteral("amount"),
                QStringLiteral("dayOfMonth"),  QStringLiteral("note")};
    }
    return {};
}

// For example folder "/data/fin", networth and suffix "_a" give "/data/fin/networth_a.csv". A
// folder ending in a slash gives a doubled slash here.
QString filePath(const QString& folder, DataFile file, const QString& suffix) {
    return folder + u'/' + baseName(file) + suffix + QStringLiteral(".csv");
}

namespace {

QString fromUtf8(std::string_view s) {
    return csv::textOf(s);
}

// Only single bytes below 0x80 are tested: a lone byte of a multi-byte UTF-8 sequence is not a
// character, so cells ending in one take the slower trimming path.
bool isAsciiBlank(char c) {
    return static_cast<unsigned char>(c) < 0x80 &&
           isBlankChar(QChar(static_cast<char16_t>(static_cast<unsigned char>(c))));
}

// The integer when the text is its shortest form (no sign but "-", no leading zero, no
// blanks). Such texts are equal exactly when their values are, so ids compare as numbers.
template <typename Char> std::optional<qint64> canonicalInteger(const Char* t, qsizetype n) {
    // digits0 is 1 when a leading minus is present, and digits counts the rest. More than 19
    // digits cannot fit qint64. A leading zero is allowed only in "0" itself, so "007" and "-0"
    // give nullopt, while "42" and "-12" pass on.
    const qsizetype digits0 = n > 0 && t[0] == Char('-') ? 1 : 0;
    const qsizetype digits = n - digits0;
    if (digits < 1 || digits > 19 || (t[digits0] == Char('0') && (digits > 1 || digits0)))
        return std::nullopt;
    char buf[24];
    // Each digit is checked while it is copied into buf; with at most 20 characters after the
    // length check, the 24-byte buffer always has room.
    for (qsizetype i = 0; i < n; ++i) {
        if (i >= digits0 && (t[i] < Char('0') || t[i] > Char('9')))
            return std::nullopt;
        buf[i] = static_cast<char>(t[i]);
    }
    qint64 value = 0;
    // A 19-digit text above the qint64 range, such as "9999999999999999999", passes the checks
    // above but from_chars reports it out of range, so it gives nullopt.
    const auto res = std::from_chars(buf, buf + n, value);
    if (res.ec != std::errc() || res.ptr != buf + n)
        return std::nullopt;
    return value;
}

// The cells of a parsed row. Every reader below sees a row through this interface or the
// one over UTF-8 bytes, so both read a file alike.
class TextCells {
public:
    // Holds a reference, so the row must outlive this view. Its cells are already decoded
    // QStrings, and every method works on that text.
    explicit TextCells(const csv::Row& row) : m_row(row) {}
    [[nodiscard]] qsizetype size() const { return m_row.cells.size(); }
    [[nodiscard]] qsizetype line() const { return m_row.line; }
    [[nodiscard]] bool empty(qsizetype i) const { return m_row.cells.at(i).isEmpty(); }
    [[nodiscard]] bool blank(qsizetype i) const { return isBlank(m_row.cells.at(i)); }
    [[nodiscard]] bool is(qsizetype i, std::string_view ascii) const {
        return m_row.cells.at(i) == QLatin1StringView(ascii.data(), qsizetype(ascii.size()));
    }
    [[nodiscard]] QString text(qsizetype i) const { return m_row.cells.at(i); }
    // No column table is used on this path: the cell's own text is wrapped as it is.
    [[nodiscard]] SharedText repeated(qsizetype i) const { return m_row.cells.at(i); }
    [[nodiscard]] QString trimmedText(qsizetype i) const { return trimmed(m_row.cells.at(i)); }
    [[nodiscard]] std::optional<double> toDouble(qsizetype i) const {
        return csv::parseDouble(m_row.cells.at(i));
    }
    [[nodiscard]] std::optional<qint64> toInteger(qsizetype i) const {
        return csv::parseIntegerText(m_row.cells.at(i));
    }
    // The same shortest-form test as ByteCells::canonical, run on UTF-16 units, so an id compares
    // alike whichever path read it.
    [[nodiscard]] std::optional<qint64> canonical(qsizetype i) const {
        const QString& c = m_row.cells.at(i);
        return canonicalInteger(c.utf16(), c.size());
    }

private:
    const csv::Row& m_row;
};

// Texts that repeat down a column (types, categories, months, and descriptions where they
// repeat) decoded once and shared by every record that has them. A column keeps sharing
// until its table is full: descriptions often start with hundreds of distinct texts and
// repeat only further down. A full table whose texts were mostly not met again is dropped,
// and the column decodes each cell from then on.
class SharedTexts {
public:
    // Returns a shared decoded text for the cell. Cells longer than 64 bytes, and every cell once
    // the table was dropped, are decoded on their own. A cell equal to the previous one is served
    // from m_last without a hash lookup, which pays off in columns where the same text runs down
    // many rows.
    SharedText take(std::string_view cell) {
        if (!m_active || cell.size() > kMaxShared)
            return fromUtf8(cell);
        ++m_seen;
        if (m_hasLast && cell == m_lastKey) {
            ++m_hits;
            return m_last;
        }
        auto it = m_texts.find(cell);
        if (it != m_texts.end()) {
            ++m_hits;
        } else {
            // At 65536 texts the table is full. If fewer than a quarter of the cells seen were
            // repeats (for example 10000 hits of 70000 seen, as 40000 < 70000), the column stops
            // sharing for good. Otherwise the texts already held keep being shared and only this
            // new one is decoded alone.
            if (m_texts.size() >= kMaxEntries) {
                if (m_hits * 4 < m_seen) {
                    m_active = false;
                    m_texts = {};
                    m_hasLast = false;
                    m_last = {};
                }
                return fromUtf8(cell);
            }
            // The key views the caller's bytes, not a copy: those bytes must stay alive and
            // unchanged for as long as this table is used.
            it = m_texts.emplace(cell, fromUtf8(cell)).first;
        }
        m_hasLast = true;
        m_lastKey = it->first;
        m_last = it->second;
        return m_last;
    }

private:
    static constexpr size_t kMaxShared = 64;
    static constexpr size_t kMaxEntries = 65536;
    std::unordered_map<std::string_view, SharedText> m_texts; // keys view the file's bytes
    std::string_view m_lastKey;
    SharedText m_last;
    // Counted only over cells short enough to share; together with m_hits they decide whether a
    // full table is dropped.
    qsizetype m_seen = 0;
    qsizetype m_hits = 0;
    bool m_hasLast = false;
    bool m_active = true;
};

// The widest layout (the older net-worth rows) has twelve columns.
using SharedColumns = std::array<SharedTexts, 12>;

// The cells of a row of UTF-8 bytes: numbers read from the bytes, text decoded once.
class ByteCells {
public:
    // Cells from `width` on are columns a user added: the readers do not see them.
    ByteCells(const csv::ByteRow& row, SharedColumns& shared, qsizetype width)
        : m_row(row), m_shared(shared), m_size(std::min(qsizetype(row.cells.size()), width)) {}
    // The size is capped at the width given to the constructor, so every reader, and has() as
    // well, treat a user's extra columns as absent.
    [[nodiscard]] qsizetype size() const { return m_size; }
    [[nodiscard]] qsizetype line() const { return m_row.line; }
    [[nodiscard]] bool empty(qsizetype i) const { return cell(i).empty(); }
    [[nodiscard]] bool blank(qsizetype i) const { return csv::isBlankUtf8(cell(i)); }
    [[nodiscard]] bool is(qsizetype i, std::string_view ascii) const { return cell(i) == ascii; }
    [[nodiscard]] QString text(qsizetype i) const { return fromUtf8(cell(i)); }
    // Only the first twelve columns have a table; a cell in any later column is decoded on every
    // call.
    [[nodiscard]] SharedText repeated(qsizetype i) const {
        return size_t(i) < m_shared.size() ? m_shared[size_t(i)].take(cell(i))
                                           : SharedText(text(i));
    }
    [[nodiscard]] QString trimmedText(qsizetype i) const {
        const std::string_view c = cell(i);
        // Most cells start and end with a visible ASCII character: nothing to trim.
        if (!c.empty() && static_cast<unsigned char>(c.front()) < 0x80 &&
            static_cast<unsigned char>(c.back()) < 0x80 && !isAsciiBlank(c.front()) &&
            !isAsciiBlank(c.back()))
            return fromUtf8(c);
        return trimmed(fromUtf8(c));
    }
    [[nodiscard]] std::optional<double> toDouble(qsizetype i) const {
        return csv::parseDouble(cell(i));
    }
    [[nodiscard]] std::optional<qint64> toInteger(qsizetype i) const {
        return csv::parseIntegerText(cell(i));
    }
    [[nodiscard]] std::optional<qint64> canonical(qsizetype i) const {
        const std::string_view c = cell(i);
        return canonicalInteger(c.data(), qsizetype(c.size()));
    }

private:
    // A view into the row's bytes, valid only while the row given to the constructor is.
    [[nodiscard]] std::string_view cell(qsizetype i) const { return m_row.cells[size_t(i)]; }
    const csv::ByteRow& m_row;
    SharedColumns& m_shared;
    qsizetype m_size;
};

// Rows without a key (blank lines included) are skipped by every reader.
template <class R> bool keyless(const R& row) {
    // Column 0 holds the id or key. A row whose first cell is empty is skipped even when other
    // cells are filled; a first cell of spaces is not empty, so that row is read.
    return row.size() == 0 || row.empty(0);
}

// Columns in a Fallback are 1-based, hence i + 1; the cell's text is kept as it was found.
template <class R> void addFallback(FileReport* report, const R& row, qsizetype i, QString reason) {
    report->fallbacks.append(
        Fallback{row.line(), static_cast<int>(i + 1), row.text(i), std::move(reason)});
}

// Cells past the row's end, or past ByteCells' width, count as missing; the helpers below turn
// them into an empty text, none or 0 without a note.
template <class R> bool has(const R& row, qsizetype i) {
    return i >= 0 && i < row.size();
}

template <class R> QString readText(const R& row, qsizetype i) {
    return has(row, i) ? row.text(i) : QString();
}

template <class R> SharedText readRepeated(const R& row, qsizetype i) {
    return has(row, i) ? row.repeated(i) : SharedText();
}

// Trims the cell and treats an empty result as none, so a cell of spaces and a missing cell both
// give nullopt.
template <class R> std::optional<QString> readOptText(const R& row, qsizetype i) {
    if (!has(row, i))
        return std::nullopt;
    QString t = row.trimmedText(i);
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

// "1e999" reads as infinity, as the format allows; only the written words are meant so.
// Those words and magnitudes above 10^15 are kept, but named: no form takes such an amount,
// and sums of them read as nonsense.
template <class R> void noteOverflow(FileReport* report, const R& row, qsizetype i, double v) {
    // The caller keeps the value whatever is noted here. The notes go to problems rather than
    // fallbacks, since the amount is kept as read.
    if (!report)
        return;
    constexpr double kLargestAmount = 1e15; // as forms take them (amount_input.h)
    const QString cell = row.text(i);
    if (std::isinf(v)) {
        const QStringView t = trimmedView(cell);
        // For example "1e999" is not one of those words, so it is noted as too large and read as
        // Infinity, while a cell that says "-Infinity" is noted as not a finite amount.
        const bool written = t == u"Infinity" || t == u"-Infinity";
        report->problems.append(Fallback{
            row.line(), static_cast<int>(i + 1), cell,
            written ? QStringLiteral("not a finite amount")
                    : QStringLiteral("too large for a number, read as %1")
                          .arg(v < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity"))});
        return;
    }
    if (std::isnan(v)) {
        report->problems.append(Fallback{row.line(), static_cast<int>(i + 1), cell,
                                         QStringLiteral("not a finite amount")});
        return;
    }
    // A finite value such as 2e15 is kept but noted.
    if (std::fabs(v) > kLargestAmount) {
        report->problems.append(Fallback{row.line(), static_cast<int>(i + 1), cell,
                                         QStringLiteral("above 10^15, larger than any amount "
                                                        "Pennaro takes")});
    }
}

// Numbers: a blank cell never parses, so the parse is tried first and blankness is looked
// at only when it fails.
template <class R>
std::optional<double> readOptDouble(const R& row, qsizetype i, FileReport* report,
                                    const char* fallback) {
    if (!has(row, i))
        return std::nullopt;
    // The fallback text depends on the caller: readDouble says "read as 0", while _dn and the
    // account reader say "left empty".
    if (const auto v = row.toDouble(i)) {
        noteOverflow(report, row, i, *v);
        return *v;
    }
    if (report && !row.blank(i))
        addFallback(report, row, i, QString::fromLatin1(fallback));
    return std::nullopt;
}

template <class R> double readDouble(const R& row, qsizetype i, FileReport* report) {
    return readOptDouble(row, i, report, "not a number, read as 0").value_or(0);
}

// Every failure returns 0 and, with a report, says why. For example "12.7" is not integer text,
// parses as 12.7, is cut to 12 and noted as a dropped fraction; "1e20" lies beyond 2^63 and reads
// as 0.
template <class R> qint64 readInteger(const R& row, qsizetype i, FileReport* report) {
    if (!has(row, i))
        return 0;
    // Integer text first: ids have more digits than a double holds exactly.
    if (const auto n = row.toInteger(i))
        return *n;
    const auto v = row.toDouble(i);
    if (!v) {
        if (report && !row.blank(i))
            addFallback(report, row, i, QStringLiteral("not a number, read as 0"));
        return 0;
    }
    if (!std::isfinite(*v)) {
        if (report)
            addFallback(report, row, i, QStringLiteral("not a finite number, read as 0"));
        return 0;
    }
    const double t = std::trunc(*v);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (t >= 9223372036854775808.0 || t < -9223372036854775808.0) {
        if (report)
            addFallback(report, row, i, QStringLiteral("too large for an integer, read as 0"));
        return 0;
    }
    const auto n = static_cast<qint64>(t);
    if (t != *v && report)
        addFallback(report, row, i, QStringLiteral("fraction dropped, read as %1").arg(n));
    return n;
}

// Unlike readInteger, nothing but integer text is accepted: "3.0" is noted and left empty.
template <class R>
std::optional<qint64> readOptInteger(const R& row, qsizetype i, FileReport* report) {
    if (!has(row, i))
        return std::nullopt;
    const auto n = row.toInteger(i);
    if (!n) {
        if (report && !row.blank(i))
            addFallback(report, row, i, QStringLiteral("not an integer, left empty"));
        return std::nullopt;
    }
    // 0 is how "none" is written in this column, not a bad value.
    if (*n == 0)
        return std::nullopt;
    return n;
}

} // namespace

namespace column {

// These helpers wrap a parsed row in TextCells, so single cells read elsewhere follow the same
// rules and notes as the readers below.
QString _s(const csv::Row& row, qsizetype i) {
    return readText(TextCells(row), i);
}

std::optional<QString> _sn(const csv::Row& row, qsizetype i) {
    return readOptText(TextCells(row), i);
}

double _d(const csv::Row& row, qsizetype i, FileReport* report) {
    return readDouble(TextCells(row), i, report);
}

std::optional<double> _dn(const csv::Row& row, qsizetype i, FileReport* report) {
    return readOptDouble(TextCells(row), i, report, "not a number, left empty");
}

qint64 _i(const csv::Row& row, qsizetype i, FileReport* report) {
    return readInteger(TextCells(row), i, report);
}

std::optional<qint64> _in(const csv::Row& row, qsizetype i, FileReport* report) {
    return readOptInteger(TextCells(row), i, report);
}

} // namespace column

namespace {

// Short rows and repeated ids, collected apart from the readers' findings and put before
// them, as a check of the whole file before reading it would list them.
class RowProblems {
public:
    // Settings and planned are keyed by name, not by id, so only their row width is checked.
    explicit RowProblems(DataFile file)
        : m_width(headerRow(file).size()),
          m_hasIds(file != DataFile::settings && file != DataFile::planned) {}

    // The second parameter matches the readers' reserve(n, likely), so feed and splitInto can call
    // both alike.
    void reserve(qsizetype n, qsizetype /*likely*/ = 0) {
        if (m_hasIds)
            m_sorted.reserve(size_t(n));
    }
    template <class R> void row(const R& r) {
        // A row with fewer cells than the header is noted once, with column 0 meaning the row as a
        // whole.
        if (r.size() < m_width) {
            m_found.append(
                Fallback{r.line(), 0, QString(),
                         QStringLiteral("row has %1 of %2 cells; the missing ones read as empty")
                             .arg(r.size())
                             .arg(m_width)});
        }
        if (!m_hasIds)
            return;
        // An id is compared as a number when its cell, or failing that its trimmed text, is in
        // shortest integer form, so "42" and " 42 " clash. Anything else, like "0042" or "a7", is
        // compared as trimmed text.
        std::optional<qint64> number = r.canonical(0);
        QString text;
        if (!number) {
            text = r.trimmedText(0);
            number = canonicalInteger(text.utf16(), text.size());
        }
        const std::optional<qsizetype> first =
            number ? firstLineOf(*number, r.line()) : firstLineOf(text, r.line());
        // Only the repeat is noted, pointing back to the line where the id was first met.
        if (first) {
            m_found.append(Fallback{r.line(), 1, r.text(0),
                                    QStringLiteral("id also used on line %1").arg(*first)});
        }
    }

    [[nodiscard]] QList<Fallback> take() { return std::move(m_found); }

private:
    // Ids are mostly written in rising order: those go to a sorted list without a lookup.
    std::optional<qsizetype> firstLineOf(qint64 id, qsizetype line) {
        // Rising ids are appended without a search. An id at or below the last one is looked up in
        // the sorted list, then in m_unsorted. For ids 1, 2, 5, 3, 2: 1, 2 and 5 are appended, 3
        // goes to the map, and the second 2 is found in the sorted list with its first line. The
        // map only takes ids below the list's end, and the list only grows upward, so no id is in
        // both.
        if (m_sorted.empty() || id > m_sorted.back().first) {
            m_sorted.emplace_back(id, line);
            return std::nullopt;
        }
        const auto it =
            std::lower_bound(m_sorted.begin(), m_sorted.end(), std::pair<qint64, qsizetype>(id, 0));
        if (it != m_sorted.end() && it->first == id)
            return it->second;
        const auto [other, added] = m_unsorted.try_emplace(id, line);
        if (added)
            return std::nullopt;
        return other->second;
    }
    // The first line of each text id is kept; every later row with that id gets that line back.
    std::optional<qsizetype> firstLineOf(const QString& id, qsizetype line) {
        const auto it = m_textIds.constFind(id);
        if (it != m_textIds.cend())
            return *it;
        m_textIds.insert(id, line);
        return std::nullopt;
    }

    qsizetype m_width;
    bool m_hasIds;
    std::vector<std::pair<qint64, qsizetype>> m_sorted;
    std::unordered_map<qint64, qsizetype> m_unsorted;
    QHash<QString, qsizetype> m_textIds;
    QList<Fallback> m_found;
};

// The records of each file, row by row. Each reader counts the rows it read into `report`
// when it finishes.
template <typename Record> class ListReader {
public:
    explicit ListReader(FileReport* report) : m_report(report) {}
    // Room for n records, of which the first `likely` are expected to be filled: only their
    // pages are taken at once, so the spare room still costs no memory until used.
    void reserve(qsizetype n, qsizetype likely) {
        // likely is capped at the capacity, so the pages touched never go past the room allocated.
        m_out.reserve(n);
        populatePages(m_out.data(), size_t(std::min(likely, m_out.capacity())) * sizeof(Record));
    }
    // rowsRead is added to, not set, so counts add up when one report is passed to several reads.
    QList<Record> finish() {
        if (m_report)
            m_report->rowsRead += m_out.size();
        return std::move(m_out);
    }

protected:
    Record& add() { return m_out.emplace_back(); }
    FileReport* m_report;

private:
    QList<Record> m_out;
};

template <typename Item> class ItemReader : public ListReader<Item> {
public:
    using ListReader<Item>::ListReader;
    // Income and expense share this layout; missing cells read as 0 or as empty text.
    template <class R> void row(const R& r) {
        Item& it = this->add();
        it.id = readInteger(r, 0, this->m_report);
        it.type = readRepeated(r, 1);
        it.category = readRepeated(r, 2);
        it.description = readRepeated(r, 3);
        it.amount = readDouble(r, 4, this->m_report);
        it.monthYear = readRepeated(r, 5);
    }
};

class GoalReader : public ListReader<Goal> {
public:
    using ListReader::ListReader;
    template <class R> void row(const R& r) {
        // Older files carried one more column after the name.
        const qsizetype g = r.size() >= 8 ? 1 : 0;
        Goal& goal = add();
        goal.id = readInteger(r, 0, m_report);
        goal.name = readText(r, 1);
        goal.target = readDouble(r, 2 + g, m_report);
        goal.current = readDouble(r, 3 + g, m_report);
        goal.deadline = readOptText(r, 4 + g);
        goal.description = readOptText(r, 5 + g);
        // The integer is cut to its low 32 bits, so -1 becomes 0xFFFFFFFF.
        goal.colorValue =
            static_cast<quint32>(static_cast<quint64>(readInteger(r, 6 + g, m_report)));
    }
};

class NetWorthReader : public ListReader<NetWorthItem> {
public:
    NetWorthReader(const QStringList& header, const QList<Goal>& goals, FileReport* report)
        : ListReader(report),
          m_goalIds(header.contains(QStringLiteral("goalId"), Qt::CaseInsensitive)) {
        if (m_goalIds) {
            for (const Goal& g : goals)
                m_goalNames.insert(g.id, OptionalText(g.name)); // the last goal with an id wins
        }
    }
    template <class R> void row(const R& r) {
        // Older files had four more columns before the flag.
        const qsizetype k = r.size() >= 12 ? 4 : 0;
        NetWorthItem& it = add();
        it.id = readInteger(r, 0, m_report);
        it.type = readRepeated(r, 1);
        it.category = readRepeated(r, 2);
        it.description = readRepeated(r, 3);
        it.amount = readDouble(r, 4, m_report);
        it.monthYear = readRepeated(r, 5);
        const qsizetype flag = 6 + k;
        if (flag < r.size()) {
            // "1" is true. "0" and blank are false without a note; any other text, such as "yes",
            // is false and noted.
            it.isEmergencyFund = r.is(flag, "1");
            if (m_report && !it.isEmergencyFund && !r.is(flag, "0") && !r.blank(flag))
                addFallback(m_report, r, flag, QStringLiteral("expected 1 or 0, read as false"));
        }
        const qsizetype link = 7 + k;
        if (m_goalIds) {
            // A link of 0 or blank is none. A number that matches no goal is noted and left empty.
            if (const auto id = readOptInteger(r, link, m_report)) {
                const auto found = m_goalNames.constFind(*id);
                if (found != m_goalNames.constEnd())
                    it.goal = *found; // shared by every item linked to the goal
                else if (m_report)
                    addFallback(m_report, r, link,
                                QStringLiteral("no goal with this id, link left empty"));
            }
        } else if (has(r, link) && !r.empty(link)) {
            // Links repeat like categories; a blank one reads as none.
            SharedText goal = r.repeated(link);
            // A link that needs no trimming keeps the shared text; one with spaces around it gets
            // a trimmed copy of its own.
            if (!isBlank(goal.text()))
                it.goal = trimmedView(goal.text()).size() == goal.size()
                              ? OptionalText(std::move(goal))
                              : OptionalText(trimmed(goal.text()));
        }
    }

private:
    bool m_goalIds;
    QHash<qint64, OptionalText> m_goalNames;
};

class EfReader : public ListReader<EFEntry> {
public:
    using ListReader::ListReader;
    template <class R> void row(const R& r) {
        EFEntry& e = add();
        e.id = readInteger(r, 0, m_report);
        e.monthYear = readRepeated(r, 1);
        e.balance = readDouble(r, 2, m_report);
        e.contribution = readDouble(r, 3, m_report);
        e.note = readOptText(r, 4);
    }
};

class AccountReader : public ListReader<Account> {
public:
    using ListReader::ListReader;
    template <class R> void row(const R& r) {
        Account& a = add();
        a.id = readInteger(r, 0, m_report);
        a.name = readText(r, 1);
        // Balance and interest rate are optional: a blank cell gives none rather than 0.
        a.balance = readOptDouble(r, 2, m_report, "not a number, left empty");
        a.note = readOptText(r, 3);
        a.startDate = readOptText(r, 4);
        a.stopDate = readOptText(r, 5);
        a.interestRate = readOptDouble(r, 6, m_report, "not a number, left empty");
        a.comments = readOptText(r, 7);
        a.nominee = readOptText(r, 8);
    }
};

class TransferRuleReader : public ListReader<TransferRule> {
public:
    using ListReader::ListReader;
    template <class R> void row(const R& r) {
        TransferRule& t = add();
        t.id = readInteger(r, 0, m_report);
        t.fromAccountId = readInteger(r, 1, m_report);
        t.toAccountId = readInteger(r, 2, m_report);
        t.amount = readDouble(r, 3, m_report);
        t.dayOfMonth = readInteger(r, 4, m_report);
        t.note = readOptText(r, 5);
    }
};

// Planned percentages are keyed by the category text as written, untrimmed. Nothing is reserved,
// since the result is not a list.
class PlannedReader {
public:
    explicit PlannedReader(FileReport* report) : m_report(report) {}
    void reserve(qsizetype, qsizetype) {}
    template <class R> void row(const R& r) {
        m_out.set(r.text(0), readDouble(r, 1, m_report));
        ++m_read;
    }
    PlannedPct finish() {
        if (m_report)
            m_report->rowsRead += m_read;
        return std::move(m_out);
    }

private:
    FileReport* m_report;
    PlannedPct m_out;
    qsizetype m_read = 0;
};

class SettingsReader {
public:
    explicit SettingsReader(FileReport* report) : m_report(report) {}
    void reserve(qsizetype, qsizetype) {}
    template <class R> void row(const R& r) {
        // Every keyed row counts as read, including rows with keys this reader does not know,
        // which are otherwise ignored.
        ++m_read;
        // The row that last gave each key: later rows replace earlier ones.
        if (r.is(0, "currency"))
            m_currency = copyOf(r);
        else if (r.is(0, "accentColorValue"))
            m_accent = copyOf(r);
        else if (r.is(0, "efTargetMonths"))
            m_efTarget = copyOf(r);
    }
    SettingsValues finish() {
        if (m_report)
            m_report->rowsRead += m_read;
        SettingsValues v;
        // Without a currency row, v.currency keeps whatever SettingsValues starts with.
        if (m_currency)
            v.currency = readText(TextCells(*m_currency), 1);
        v.accentColor =
            static_cast<quint32>(static_cast<quint64>(integer(m_accent, kDefaultAccentColor)));
        v.efTargetMonths = integer(m_efTarget, kDefaultEfTargetMonths);
        return v;
    }

private:
    // Copies the cells into texts of its own, so finish can read them after row() has returned; on
    // the byte path the row's cells are only views into the file's bytes.
    template <class R> static csv::Row copyOf(const R& r) {
        csv::Row row;
        row.line = r.line();
        for (qsizetype i = 0; i < r.size(); ++i)
            row.cells.append(r.text(i));
        return row;
    }
    // A missing row, or a missing or blank value cell, gives the default without a note. An
    // unparsable value, such as accentColorValue "blue", gives the default with a note.
    qint64 integer(const std::optional<csv::Row>& row, qint64 fallback) const {
        if (!row || !has(TextCells(*row), 1) || isBlank(row->cells.at(1)))
            return fallback;
        if (const auto n = csv::parseIntegerText(row->cells.at(1)))
            return *n;
        if (m_report)
            addFallback(m_report, TextCells(*row), 1,
                        QStringLiteral("not an integer, read as %1").arg(fallback));
        return fallback;
    }

    FileReport* m_report;
    std::optional<csv::Row> m_currency;
    std::optional<csv::Row> m_accent;
    std::optional<csv::Row> m_efTarget;
    qsizetype m_read = 0;
};

// Calls reader.row for every row after the header that has a key.
template <class Reader> void feed(const csv::Rows& all, FileReport* report, Reader& reader) {
    // Room for every row including the header, on the view that most rows have a key.
    reader.reserve(all.size(), all.size());
    // Row 0 is the header and is never read as data.
    for (qsizetype i = 1; i < all.size(); ++i) {
        const TextCells r(all[i]);
        if (keyless(r)) {
            if (report)
                ++report->rowsSkipped;
            continue;
        }
        reader.row(r);
    }
}

template <class Reader> auto readAll(const csv::Rows& all, Reader reader, FileReport* report) {
    feed(all, report, reader);
    return reader.finish();
}

} // namespace

// Drops the header and every keyless row, counting the keyless ones as skipped.
csv::Rows dataRows(const csv::Rows& all, FileReport* report) {
    csv::Rows rows;
    rows.reserve(all.size());
    for (qsizetype i = 1; i < all.size(); ++i) {
        if (keyless(TextCells(all[i]))) {
            if (report)
                ++report->rowsSkipped;
            continue;
        }
        rows.append(all[i]);
    }
    return rows;
}

void findRowProblems(DataFile file, const csv::Rows& rows, FileReport* report) {
    if (!report)
        return;
    RowProblems problems(file);
    // feed gets no report here, so rows that the readers also count are not counted as skipped a
    // second time.
    feed(rows, nullptr, problems);
    report->problems.append(problems.take());
}

// The read functions take all rows with the header first, since row 0 is always skipped.
QList<ExpenseItem> readExpenses(const csv::Rows& rows, FileReport* report) {
    return readAll(rows, ItemReader<ExpenseItem>(report), report);
}

QList<IncomeItem> readIncome(const csv::Rows& rows, FileReport* report) {
    return readAll(rows, ItemReader<IncomeItem>(report), report);
}

QList<Goal> readGoals(const csv::Rows& rows, FileReport* report) {
    return readAll(rows, GoalReader(report), report);
}

QList<NetWorthItem> readNetWorth(const csv::Rows& rows, const QStringList& header,
                                 const QList<Goal>& goals, FileReport* report) {
    return readAll(rows, NetWorthReader(header, goals, report), report);
}

QList<EFEntry> readEfEntries(const csv::Rows& rows, FileReport* report) {
    return readAll(rows, EfReader(report), report);
}

QList<Account> readAccounts(const csv::Rows& rows, FileReport* report) {
    return readAll(rows, AccountReader(report), report);
}

QList<TransferRule> readTransferRules(const csv::Rows& rows, FileReport* report) {
    return readAll(rows, TransferRuleReader(report), report);
}

PlannedPct readPlanned(const csv::Rows& rows, FileReport* report) {
    return readAll(rows, PlannedReader(report), report);
}

SettingsValues readSettings(const csv::Rows& rows, FileReport* report) {
    return readAll(rows, SettingsReader(report), report);
}

namespace {

// Splits the bytes and hands every keyed row after the header to the reader.
template <class Reader>
FileBytesRead splitInto(DataFile file, char* begin, char* end, const HeaderCheck& acceptHeader,
                        FileReport* report, RowProblems& problems, Reader& reader) {
    // result.header is set from the first row alone; every row after it is data.
    FileBytesRead result;
    SharedColumns shared;
    bool accepted = false;
    qsizetype width = std::numeric_limits<qsizetype>::max();
    qsizetype rows = 0;
    qsizetype sizedFor = 64;
    result.unclosedQuoteLine = csv::splitRows(begin, end, [&](const csv::ByteRow& row) {
        if (!result.header) {
            QStringList cells;
            cells.reserve(qsizetype(row.cells.size()));
            for (const std::string_view c : row.cells)
                cells.append(fromUtf8(c));
            // A refused header stops the reading but not the split: the rest is still scanned, so
            // an unclosed quote can still be reported.
            accepted = acceptHeader(cells);
            // When the file kind gives a known width, ByteCells caps rows at it; otherwise width
            // stays at the maximum and every cell is seen.
            if (const qsizetype known = knownWidthBeforeExtras(file, cells))
                width = known;
            result.header = std::move(cells);
            return;
        }
        if (!accepted)
            return; // only looking for an unclosed quote now
        const ByteCells r(row, shared, width);
        if (keyless(r)) {
            if (report)
                ++report->rowsSkipped;
            return;
        }
        if (report)
            problems.row(r);
        reader.row(r);
        // Sized from the rows so far, with room to spare: room never written to costs no
        // memory, while growing a full list moves every record.
        if (++rows == sizedFor) {
            // Resized each time the row count reaches sizedFor, first at 64 rows. For a
            // 1,000,000-byte file whose first 64 rows end at byte 6,400, likely is 1,000,000 /
            // 6,400 × 64 = 10,000, so room for 11,064 is reserved with 10,000 expected. Another
            // resize happens only if the estimate turns out low.
            const std::string_view last = row.cells.back();
            const double seen = double(last.data() + last.size() - begin);
            const double likely = double(end - begin) / seen * double(rows);
            sizedFor = qsizetype(likely * 1.1) + 64;
            reader.reserve(sizedFor, qsizetype(likely));
            problems.reserve(sizedFor);
        }
    });
    // The file counts as read only when its header was accepted and every quote was closed.
    result.read = accepted && result.unclosedQuoteLine == 0;
    return result;
}

// Reads into `out` and `report` only when the whole file could be read.
template <class MakeReader, class Out>
FileBytesRead readBytes(DataFile file, QByteArray& utf8, const HeaderCheck& acceptHeader,
                        MakeReader makeReader, Out& out, FileReport* report) {
    // Findings go to a local report first, so a file that fails leaves the caller's report as it
    // was. rep is null when no report was asked for, so nothing is collected then.
    FileReport local;
    FileReport* rep = report ? &local : nullptr;
    auto reader = makeReader(rep);
    RowProblems problems(file);
    char* const begin = utf8.data();
    const FileBytesRead result =
        splitInto(file, begin, begin + utf8.size(), acceptHeader, rep, problems, reader);
    if (!result.read)
        return result; // nothing of a file that cannot be read without guessing
    out = reader.finish();
    if (report) {
        // Width and id findings are put before the readers' findings, as if the whole file had
        // been checked before it was read.
        local.problems = problems.take() + local.problems;
        *report = std::move(local);
    }
    return result;
}

} // namespace

FileBytesRead readFileBytes(DataFile file, QByteArray& utf8, const HeaderCheck& acceptHeader,
                            StorageData& data, SettingsValues& settings, FileReport* report) {
    // A blank file counts as read with no header and no rows; data, settings and report are left
    // untouched.
    if (csv::isBlankUtf8(std::string_view(utf8.constData(), size_t(utf8.size()))))
        return FileBytesRead{0, std::nullopt, true}; // no rows at all
    switch (file) {
    case DataFile::settings:
        return readBytes(
            file, utf8, acceptHeader, [](FileReport* r) { return SettingsReader(r); }, settings,
            report);
    case DataFile::goals:
        return readBytes(
            file, utf8, acceptHeader, [](FileReport* r) { return GoalReader(r); }, data.goals,
            report);
    case DataFile::networth: {
        // The layout is told by the first line as written, before splitting changes it.
        const qsizetype lf = utf8.indexOf('\n');
        const QStringList header = csv::firstLineCells(
            csv::textOf(std::string_view(utf8.constData(), size_t(lf < 0 ? utf8.size() : lf))));
        // The reader resolves goal-id links against data.goals as they stand, so goals must be
        // read before this file, or every numeric link is noted as having no goal.
        return readBytes(
            file, utf8, acceptHeader,
            [&](FileReport* r) { return NetWorthReader(header, data.goals, r); }, data.nwItems,
            report);
    }
    case DataFile::income:
        return readBytes(
            file, utf8, acceptHeader, [](FileReport* r) { return ItemReader<IncomeItem>(r); },
            data.incItems, report);
    case DataFile::expense:
        return readBytes(
            file, utf8, acceptHeader, [](FileReport* r) { return ItemReader<ExpenseItem>(r); },
            data.expItems, report);
    case DataFile::ef:
        return readBytes(
            file, utf8, acceptHeader, [](FileReport* r) { return EfReader(r); }, data.efEntries,
            report);
    case DataFile::planned:
        return readBytes(
            file, utf8, acceptHeader, [](FileReport* r) { return PlannedReader(r); },
            data.plannedPct, report);
    case DataFile::accounts:
        return readBytes(
            file, utf8, acceptHeader, [](FileReport* r) { return AccountReader(r); }, data.accounts,
            report);
    case DataFile::transfer_rules:
        return readBytes(
            file, utf8, acceptHeader, [](FileReport* r) { return TransferRuleReader(r); },
            data.transferRules, report);
    }
    // Reached only for a value outside the enum; a default-built result is returned and nothing is
    // read.
    return {};
}

} // namespace pno::datafiles
