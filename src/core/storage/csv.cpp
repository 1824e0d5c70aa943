#include "csv.h"

#include "../text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

namespace pno::csv {

namespace {

// Length of the valid UTF-8 sequence starting at p, or 0 when the bytes there are not one.
// Strict: no overlong forms, no surrogates, nothing above U+10FFFF.
int sequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char c = *p;
    if (c < 0x80)
        return 1;
    int extra = 0;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
    } else if (c == 0xE0) {
        extra = 2;
        lo = 0xA0;
    } else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) {
        extra = 2;
    } else if (c == 0xED) {
        extra = 2;
        hi = 0x9F;
    } else if (c == 0xF0) {
        extra = 3;
        lo = 0x90;
    } else if (c >= 0xF1 && c <= 0xF3) {
        extra = 3;
    } else if (c == 0xF4) {
        extra = 3;
        hi = 0x8F;
    } else {
        return 0;
    }
    if (end - p <= extra)
        return 0;
    if (p[1] < lo || p[1] > hi)
        return 0;
    for (int i = 2; i <= extra; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    }
    return extra + 1;
}

struct Utf8Scan {
    qsizetype firstInvalid = -1; // offset of the first byte that starts no valid sequence
    bool hasNul = false;
};

// One pass over the bytes for both findings: files run to tens of megabytes, and each pass
// over them costs more than the test it makes.
Utf8Scan scanUtf8(const unsigned char* begin, const unsigned char* end) {
    constexpr quint64 kOnes = 0x0101010101010101ULL;
    constexpr quint64 kHighs = 0x8080808080808080ULL;
    Utf8Scan scan;
    quint64 zeroBorrows = 0;
    const unsigned char* p = begin;
    while (p < end) {
        // Runs of ASCII are the common case: test eight bytes at a time. Among bytes below
        // 0x80, subtracting one sets a high bit only where a byte was zero (or borrowed from
        // one).
        while (end - p >= 8) {
            quint64 chunk;
            std::memcpy(&chunk, p, 8);
            if (chunk & kHighs)
                break;
            zeroBorrows |= chunk - kOnes;
            p += 8;
        }
        if (p >= end)
            break;
        scan.hasNul = scan.hasNul || *p == 0;
        const int n = sequenceLength(p, end);
        if (n == 0) {
            scan.firstInvalid = p - begin;
            scan.hasNul = scan.hasNul || std::memchr(p, 0, size_t(end - p)) != nullptr;
            break;
        }
        p += n;
    }
    scan.hasNul = scan.hasNul || (zeroBorrows & kHighs) != 0;
    return scan;
}

// Offset of the first byte that does not start a valid UTF-8 sequence, or -1.
qsizetype firstInvalidUtf8(const unsigned char* begin, const unsigned char* end) {
    return scanUtf8(begin, end).firstInvalid;
}

// 0x80..0x9F of Windows-1252. The five bytes the code page leaves undefined map to the
// C1 control of the same value, as the WHATWG decoder does, so nothing is dropped.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t windows1252(unsigned char b) {
    return (b >= 0x80 && b <= 0x9F) ? kCp1252High[b - 0x80] : char16_t(b);
}

// Valid UTF-8 sequences as UTF-8 and only the bytes that are not as Windows-1252: one
// Latin-1 character pasted into a UTF-8 file must not garble every other character in it.
QString decodeMixed(const unsigned char* p, const unsigned char* end) {
    QString out;
    out.reserve(end - p);
    while (p < end) {
        const int n = sequenceLength(p, end);
        if (n == 0) {
            out.append(QChar(windows1252(*p)));
            ++p;
            continue;
        }
        const unsigned char* run = p;
        p += n;
        while (p < end) {
            const int m = sequenceLength(p, end);
            if (m == 0)
                break;
            p += m;
        }
        out.append(QString::fromUtf8(reinterpret_cast<const char*>(run), p - run));
    }
    return out;
}

} // namespace

DecodedText decode(const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype size = bytes.size();
    // A UTF-8 byte-order mark is dropped whichever way the rest decodes.
    if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
        data += 3;
        size -= 3;
    }
    const auto* u = reinterpret_cast<const unsigned char*>(data);
    DecodedText result;
    const qsizetype invalid = firstInvalidUtf8(u, u + size);
    if (invalid < 0) {
        result.text = QString::fromUtf8(data, size);
    } else {
        result.text = decodeMixed(u, u + size);
        result.windows1252 = true;
        result.firstInvalidByte = invalid;
    }
    if (result.text.startsWith(QChar(0xFEFF)))
        result.text.remove(0, 1);
    return result;
}

QString textOf(std::string_view utf8) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (utf8.substr(0, 3) != kBom)
        return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    QString text;
    while (utf8.substr(0, 3) == kBom) {
        text.append(QChar(0xFEFF));
        utf8.remove_prefix(3);
    }
    return text + QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

Utf8Check makeUtf8(QByteArray& bytes) {
    Utf8Check result;
    const qsizetype bom = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const auto* u = reinterpret_cast<const unsigned char*>(bytes.constData());
    const Utf8Scan scan = scanUtf8(u + bom, u + bytes.size());
    result.firstInvalidByte = scan.firstInvalid;
    result.hasNul = scan.hasNul;
    result.windows1252 = result.firstInvalidByte >= 0;
    if (result.windows1252)
        result.firstInvalidLine =
            std::count(bytes.cbegin(), bytes.cbegin() + bom + result.firstInvalidByte, '\n') + 1;
    // Mixed bytes and a second byte-order mark are rare: take decode()'s text as it is.
    if (result.windows1252 || QByteArrayView(bytes).sliced(bom).startsWith("\xEF\xBB\xBF"))
        bytes = decode(bytes).text.toUtf8();
    else if (bom)
        bytes.remove(0, bom);
    return result;
}

namespace {

// Bytes that can end an unquoted cell.
constexpr std::array<bool, 256> kCellStop = [] {
    std::array<bool, 256> t{};
    t[size_t(',')] = true;
    t[size_t('\n')] = true;
    t[size_t('\r')] = true;
    return t;
}();

bool endsCell(const char* p, const char* end) {
    return *p == ',' || *p == '\n' || (*p == '\r' && p + 1 < end && p[1] == '\n');
}

} // namespace

// Quoting rules, including what happens to malformed input (reading never fails):
// - A cell is quoted only when its first character is a quote. Inside, "" is one quote and
//   the cell ends at the next single quote.
// - Text between a closing quote and the next separator is kept literally ("ab"c -> abc).
// - A quote anywhere in an unquoted cell is ordinary text (ab"c stays ab"c).
// - An unclosed quote runs to the end of the text, commas and line feeds included.
// - A CR that is not followed by LF is ordinary text; CRLF is a single line end, also
//   inside quotes.
qsizetype splitRows(char* begin, char* end, const ByteRowSink& sink) {
    ByteRow row;
    row.cells.reserve(16);
    char* p = begin;
    qsizetype line = 1;
    qsizetype unclosed = 0;
    while (p < end) {
        row.line = line;
        row.cells.clear();
        for (;;) {
            if (*p == '"') {
                // Spreadsheets quote every cell: one with no quote or line end inside is a
                // plain slice of the bytes.
                char* q = p + 1;
                while (q < end && *q != '"' && *q != '\n' && *q != '\r')
                    ++q;
                if (q < end && *q == '"' && (q + 1 >= end || endsCell(q + 1, end))) {
                    row.cells.emplace_back(p + 1, size_t(q - p - 1));
                    p = q + 1;
                } else {
                    // Unescaped in place: the text only ever shrinks.
                    char* const cell = p;
                    char* out = p;
                    const qsizetype openedOn = line;
                    bool closed = false;
                    ++p;
                    while (p < end) {
                        const char c = *p;
                        if (c == '"') {
                            if (p + 1 < end && p[1] == '"') {
                                *out++ = '"';
                                p += 2;
                                continue;
                            }
                            ++p;
                            closed = true;
                            break;
                        }
                        if (c == '\n')
                            ++line;
                        else if (c == '\r' && p + 1 < end && p[1] == '\n') {
                            ++p; // keep the LF, drop the CR
                            continue;
                        }
                        *out++ = c;
                        ++p;
                    }
                    if (!closed) {
                        unclosed = openedOn;
                    } else {
                        // Stray text after the closing quote, up to the separator.
                        while (p < end && !endsCell(p, end))
                            *out++ = *p++;
                    }
                    row.cells.emplace_back(cell, size_t(out - cell));
                }
            } else {
                char* const cell = p;
                for (;;) {
                    while (p < end && !kCellStop[static_cast<unsigned char>(*p)])
                        ++p;
                    if (p >= end || *p != '\r' || (p + 1 < end && p[1] == '\n'))
                        break;
                    ++p; // a CR alone is text
                }
                row.cells.emplace_back(cell, size_t(p - cell));
            }

            // p is at a separator, at a CRLF, or at the end.
            if (p >= end)
                break;
            if (*p == ',') {
                ++p;
                if (p >= end) {
                    row.cells.emplace_back(p, 0); // "a," ends with an empty cell
                    break;
                }
                continue;
            }
            if (*p == '\r')
                ++p;
            ++p; // the LF
            ++line;
            break;
        }
        sink(row);
    }
    return unclosed;
}

Rows parse(QStringView text, qsizetype* unclosedQuoteLine) {
    Rows rows;
    if (isBlank(text))
        return rows;
    QByteArray bytes = text.toUtf8();
    const qsizetype open =
        splitRows(bytes.data(), bytes.data() + bytes.size(), [&rows](const ByteRow& r) {
            Row row;
            row.line = r.line;
            row.cells.reserve(qsizetype(r.cells.size()));
            for (const std::string_view c : r.cells)
                row.cells.append(textOf(c));
            rows.append(std::move(row));
        });
    if (open && unclosedQuoteLine)
        *unclosedQuoteLine = open;
    return rows;
}

QStringList firstLineCells(QStringView text) {
    qsizetype n = text.indexOf(u'\n');
    QStringView first = n < 0 ? text : text.first(n);
    if (first.endsWith(u'\r'))
        first.chop(1);
    if (isBlank(first))
        return {};
    const Rows rows = parse(first);
    QStringList cells;
    if (rows.isEmpty())
        return cells;
    cells.reserve(rows.first().cells.size());
    for (const QString& c : rows.first().cells)
        cells.append(trimmed(c));
    return cells;
}

void appendCell(QString& out, QStringView cell) {
    bool quote = false;
    for (QChar c : cell) {
        const char16_t u = c.unicode();
        if (u == u',' || u == u'"' || u == u'\n') {
            quote = true;
            break;
        }
    }
    if (!quote) {
        out.append(cell);
        return;
    }
    out.append(u'"');
    qsizetype from = 0;
    for (qsizetype i = 0; i < cell.size(); ++i) {
        if (cell[i] == u'"') {
            out.append(cell.sliced(from, i + 1 - from));
            out.append(u'"');
            from = i + 1;
        }
    }
    out.append(cell.sliced(from));
    out.append(u'"');
}

QString write(const QList<QStringList>& rows) {
    qsizetype estimate = 0;
    for (const QStringList& row : rows) {
        for (const QString& c : row)
            estimate += c.size() + 1;
    }
    QString out;
    out.reserve(estimate + 16);
    bool firstRow = true;
    for (const QStringList& row : rows) {
        if (!firstRow)
            out.append(u'\n');
        firstRow = false;
        bool firstCell = true;
        for (const QString& c : row) {
            if (!firstCell)
                out.append(u',');
            firstCell = false;
            appendCell(out, c);
        }
    }
    return out;
}

qsizetype formatDouble(double value, char* buf) {
    if (std::isnan(value)) {
        std::memcpy(buf, "NaN", 3);
        return 3;
    }
    if (std::isinf(value)) {
        if (value < 0) {
            std::memcpy(buf, "-Infinity", 9);
            return 9;
        }
        std::memcpy(buf, "Infinity", 8);
        return 8;
    }
    char* out = buf;
    if (std::signbit(value)) {
        *out++ = '-';
        value = -value;
    }
    if (value == 0) {
        std::memcpy(out, "0.0", 3);
        return out + 3 - buf;
    }

    // Shortest round-trip digits in scientific form: d[.ddd]e±x.
    char sci[32];
    const auto res = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
    const char* ePos = static_cast<const char*>(std::memchr(sci, 'e', res.ptr - sci));
    char digits[20];
    int nd = 0;
    for (const char* q = sci; q < ePos; ++q) {
        if (*q != '.')
            digits[nd++] = *q;
    }
    int exp10 = 0;
    std::from_chars(ePos + (ePos[1] == '+' ? 2 : 1), res.ptr, exp10);

    if (value >= 1e21 || value < 1e-6) {
        *out++ = digits[0];
        if (nd > 1) {
            *out++ = '.';
            std::memcpy(out, digits + 1, nd - 1);
            out += nd - 1;
        }
        *out++ = 'e';
        *out++ = exp10 < 0 ? '-' : '+';
        out = std::to_chars(out, out + 8, exp10 < 0 ? -exp10 : exp10).ptr;
        return out - buf;
    }

    const int point = exp10 + 1; // digits before the decimal point
    if (point <= 0) {
        *out++ = '0';
        *out++ = '.';
        for (int i = 0; i < -point; ++i)
            *out++ = '0';
        std::memcpy(out, digits, nd);
        out += nd;
    } else if (point >= nd) {
        std::memcpy(out, digits, nd);
        out += nd;
        for (int i = nd; i < point; ++i)
            *out++ = '0';
        *out++ = '.';
        *out++ = '0';
    } else {
        std::memcpy(out, digits, point);
        out += point;
        *out++ = '.';
        std::memcpy(out, digits + point, nd - point);
        out += nd - point;
    }
    return out - buf;
}

void appendDouble(QString& out, double value) {
    char buf[kMaxDoubleChars];
    out.append(QLatin1StringView(buf, formatDouble(value, buf)));
}

QString formatDouble(double value) {
    char buf[kMaxDoubleChars];
    return QString::fromLatin1(buf, formatDouble(value, buf));
}

QString formatInt(qint64 value) {
    return QString::number(value);
}

namespace {

template <typename Char> bool isDigit(Char c) {
    return c >= Char('0') && c <= Char('9');
}

template <typename Char> bool equalsAscii(const Char* t, qsizetype n, std::string_view word) {
    if (n != qsizetype(word.size()))
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        if (t[i] != Char(word[size_t(i)]))
            return false;
    }
    return true;
}

// The number forms on trimmed, non-empty text of either width.
template <typename Char> std::optional<double> doubleOf(const Char* t, qsizetype n) {
    if (equalsAscii(t, n, "NaN"))
        return std::numeric_limits<double>::quiet_NaN();
    if (equalsAscii(t, n, "Infinity"))
        return std::numeric_limits<double>::infinity();
    if (equalsAscii(t, n, "-Infinity"))
        return -std::numeric_limits<double>::infinity();

    // Check the shape ourselves: from_chars would also take "inf", "nan" and hex forms.
    qsizetype i = 0;
    bool negative = false;
    if (t[0] == Char('+') || t[0] == Char('-')) {
        negative = t[0] == Char('-');
        ++i;
    }
    const qsizetype numStart = i;
    qsizetype intDigits = 0;
    qsizetype fracDigits = 0;
    qsizetype leadingZeros = 0; // zeros before the first significant digit
    bool seenNonZero = false;
    auto countDigit = [&](Char c) {
        if (!seenNonZero) {
            if (c == Char('0'))
                ++leadingZeros;
            else
                seenNonZero = true;
        }
    };
    while (i < n && isDigit(t[i])) {
        countDigit(t[i]);
        ++intDigits;
        ++i;
    }
    if (i < n && t[i] == Char('.')) {
        ++i;
        while (i < n && isDigit(t[i])) {
            countDigit(t[i]);
            ++fracDigits;
            ++i;
        }
    }
    if (intDigits + fracDigits == 0)
        return std::nullopt;
    qint64 expValue = 0;
    if (i < n && (t[i] == Char('e') || t[i] == Char('E'))) {
        ++i;
        bool expNeg = false;
        if (i < n && (t[i] == Char('+') || t[i] == Char('-'))) {
            expNeg = t[i] == Char('-');
            ++i;
        }
        const qsizetype expStart = i;
        while (i < n && isDigit(t[i])) {
            if (expValue < 100000)
                expValue = expValue * 10 + (t[i] - Char('0'));
            ++i;
        }
        if (i == expStart)
            return std::nullopt;
        if (expNeg)
            expValue = -expValue;
    }
    if (i != n)
        return std::nullopt;

    // The shape is checked, so every character is ASCII.
    const qsizetype len = n - numStart;
    const char* buf = nullptr;
    std::array<char, 64> small;
    std::string large;
    if constexpr (sizeof(Char) == 1) {
        buf = reinterpret_cast<const char*>(t + numStart);
    } else {
        char* to = small.data();
        if (len > qsizetype(small.size())) {
            large.resize(size_t(len));
            to = large.data();
        }
        for (qsizetype k = numStart; k < n; ++k)
            to[k - numStart] = static_cast<char>(t[k]);
        buf = to;
    }
    double value = 0;
    const auto res = std::from_chars(buf, buf + len, value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        if (!seenNonZero) {
            value = 0;
        } else {
            // Decimal exponent of the first significant digit decides the direction.
            const qint64 magnitude = intDigits > leadingZeros ? intDigits - leadingZeros - 1
                                                              : -(leadingZeros - intDigits + 1);
            value = magnitude + expValue > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        }
    } else if (res.ec != std::errc() || res.ptr != buf + len) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// Integer text on trimmed text of either width.
template <typename Char> std::optional<qint64> integerOf(const Char* t, qsizetype n) {
    if (n == 0 || n > 40)
        return std::nullopt;
    qsizetype i = 0;
    if (t[0] == Char('+') || t[0] == Char('-'))
        ++i;
    if (i == n)
        return std::nullopt;
    char buf[48];
    qsizetype len = 0;
    if (t[0] == Char('-'))
        buf[len++] = '-';
    for (; i < n; ++i) {
        if (!isDigit(t[i]))
            return std::nullopt;
        buf[len++] = static_cast<char>(t[i]);
    }
    qint64 value = 0;
    const auto res = std::from_chars(buf, buf + len, value);
    if (res.ec != std::errc() || res.ptr != buf + len)
        return std::nullopt;
    return value;
}

bool isAsciiBlank(char c) {
    return isBlankChar(QChar(static_cast<char16_t>(static_cast<unsigned char>(c))));
}

// Bytes without surrounding white space, when every byte is ASCII; otherwise nothing, and the
// caller reads the decoded text, whose white space includes Unicode's.
std::optional<std::string_view> trimmedAscii(std::string_view s) {
    for (const char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return std::nullopt;
    }
    size_t b = 0;
    size_t e = s.size();
    while (b < e && isAsciiBlank(s[b]))
        ++b;
    while (e > b && isAsciiBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

} // namespace

std::optional<double> parseDouble(QStringView text) {
    const QStringView t = trimmedView(text);
    if (t.isEmpty())
        return std::nullopt;
    return doubleOf(t.utf16(), t.size());
}

std::optional<qint64> parseIntegerText(QStringView text) {
    const QStringView t = trimmedView(text);
    return integerOf(t.utf16(), t.size());
}

std::optional<double> parseDouble(std::string_view utf8) {
    const auto t = trimmedAscii(utf8);
    if (!t)
        return parseDouble(QStringView(textOf(utf8)));
    if (t->empty())
        return std::nullopt;
    return doubleOf(t->data(), qsizetype(t->size()));
}

std::optional<qint64> parseIntegerText(std::string_view utf8) {
    const auto t = trimmedAscii(utf8);
    if (!t)
        return parseIntegerText(QStringView(textOf(utf8)));
    return integerOf(t->data(), qsizetype(t->size()));
}

bool isBlankUtf8(std::string_view utf8) {
    for (const char c : utf8) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return isBlank(textOf(utf8));
        if (!isAsciiBlank(c))
            return false;
    }
    return true;
}

} // namespace pno::csv
