#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// The CSV dialect of the data files: tokenizer, writer and the text form of numbers.
namespace pno::csv {

struct Row {
    qsizetype line = 0; // 1-based line of the file on which the row starts
    QStringList cells;
};
using Rows = QList<Row>;

// Bytes of a data file as text: every valid UTF-8 sequence as UTF-8, and each byte that is
// not part of one as Windows-1252 (what spreadsheets on Windows write), so no character is
// lost at the next save. A leading byte-order mark is dropped.
struct DecodedText {
    QString text;
    bool windows1252 = false;        // some bytes were read as Windows-1252
    qsizetype firstInvalidByte = -1; // offset in the bytes after any BOM
};
[[nodiscard]] DecodedText decode(const QByteArray& bytes);

// Turns the bytes of a data file into the UTF-8 of the text decode() gives, in place: the
// byte-order mark goes, and bytes that are not UTF-8 are re-encoded from Windows-1252.
// Valid files (the usual case) are only checked, never copied.
struct Utf8Check {
    bool windows1252 = false;        // some bytes were read as Windows-1252
    qsizetype firstInvalidByte = -1; // offset in the bytes after any BOM
    qsizetype firstInvalidLine = 0;  // line of that byte
    bool hasNul = false;             // the bytes as given hold a NUL byte
};
Utf8Check makeUtf8(QByteArray& bytes);

// One row of UTF-8 bytes as views of its cells, valid until the next row is split.
struct ByteRow {
    qsizetype line = 0; // 1-based line on which the row starts
    std::vector<std::string_view> cells;
};
using ByteRowSink = std::function<void(const ByteRow&)>;

// The text of UTF-8 bytes, every character kept: QString::fromUtf8 drops a leading U+FEFF,
// which inside a file is part of the cell.
[[nodiscard]] QString textOf(std::string_view utf8);

// The splitting of parse() on UTF-8 bytes, without building rows: each row is handed to
// `sink` as views. Quoted cells are unescaped where they lie, so the bytes are changed.
// The caller has left out text that is empty or only white space (it has no rows). Returns
// the line an unclosed quote opened on, or 0.
qsizetype splitRows(char* begin, char* end, const ByteRowSink& sink);

// Splits text into rows and cells: CRLF is read as LF, cells end at ",", rows at LF;
// a quoted cell runs to the next undoubled quote and may hold commas and line feeds.
// Malformed quoting never fails. Text that is empty or only white space has no rows.
// Every row is returned, the header and blank rows included. When a quote is still open at
// the end of the text, `unclosedQuoteLine` (when given) receives the line it opened on.
[[nodiscard]] Rows parse(QStringView text, qsizetype* unclosedQuoteLine = nullptr);

// The cells of the first line only, as the networth header is read.
[[nodiscard]] QStringList firstLineCells(QStringView text);

// One cell as written: quoted only when it holds a comma, a quote or a line feed.
void appendCell(QString& out, QStringView cell);
// Rows joined by single line feeds, with no line feed after the last.
[[nodiscard]] QString write(const QList<QStringList>& rows);

// Shortest text that reads back as the same double; whole numbers end in ".0";
// exponent form from 1e21 and below 1e-6; NaN, Infinity, -Infinity.
[[nodiscard]] QString formatDouble(double value);
// The same text as Latin-1 bytes into buf (at least kMaxDoubleChars long); returns its length.
inline constexpr qsizetype kMaxDoubleChars = 32;
qsizetype formatDouble(double value, char* buf);
// Appends formatDouble(value) without a temporary string.
void appendDouble(QString& out, double value);
[[nodiscard]] QString formatInt(qint64 value);

// Numbers as the column readers accept them: surrounding white space ignored, an optional
// sign, digits with optional fraction and exponent, or NaN / Infinity / -Infinity.
[[nodiscard]] std::optional<double> parseDouble(QStringView text);
// Integer text only (no fraction, no exponent), within 64 bits.
[[nodiscard]] std::optional<qint64> parseIntegerText(QStringView text);
// The same on UTF-8 bytes.
[[nodiscard]] std::optional<double> parseDouble(std::string_view utf8);
[[nodiscard]] std::optional<qint64> parseIntegerText(std::string_view utf8);
// Whether the bytes are only white space as isBlank() sees it.
[[nodiscard]] bool isBlankUtf8(std::string_view utf8);

} // namespace pno::csv
