#include "csv.h"

#include "../text.h"

#include <QHash>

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

// Offset of the first byte that does not start a valid UTF-8 sequence, or -1.
qsizetype firstInvalidUtf8(const unsigned char* begin, const unsigned char* end) {
    const unsigned char* p = begin;
    while (p < end) {
        // Runs of ASCII are the common case: test eight bytes at a time.
        while (end - p >= 8) {
            quint64 chunk;
            std::memcpy(&chunk, p, 8);
            if (chunk & 0x8080808080808080ULL)
                break;
            p += 8;
        }
        if (p >= end)
            break;
        const int n = sequenceLength(p, end);
        if (n == 0)
            return p - begin;
        p += n;
    }
    return -1;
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

// The widest layout (the older net-worth rows) has twelve columns.
constexpr size_t kSharedColumns = 16;

bool isSep(char16_t c) {
    return c == u',' || c == u'\n';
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

// Types, categories, months and flags repeat on almost every row. Cells of a column whose
// texts mostly repeat share one string, which saves an allocation per cell and much memory on
// large files; a column of mostly distinct texts (ids, amounts, descriptions) stops looking
// after a sample.
class ColumnCells {
public:
    QString take(QStringView cell) {
        if (!m_active || cell.size() > kMaxShared)
            return cell.toString();
        ++m_seen;
        if (const auto it = m_shared.constFind(cell); it != m_shared.cend()) {
            ++m_hits;
            return it.value();
        }
        QString text = cell.toString();
        if (m_seen >= kSample && m_hits * 4 < m_seen) {
            m_active = false;
            m_shared = {};
        } else if (m_shared.size() < kMaxEntries) {
            // The key views the stored string's own buffer, which never moves.
            m_shared.insert(QStringView(text), text);
        }
        return text;
    }

private:
    static constexpr qsizetype kMaxShared = 64;
    static constexpr qsizetype kMaxEntries = 4096;
    static constexpr qsizetype kSample = 256;
    QHash<QStringView, QString> m_shared;
    qsizetype m_seen = 0;
    qsizetype m_hits = 0;
    bool m_active = true;
};

// Quoting rules, including what happens to malformed input (reading never fails):
// - A cell is quoted only when its first character is a quote. Inside, "" is one quote and
//   the cell ends at the next single quote.
// - Text between a closing quote and the next separator is kept literally ("ab"c -> abc).
// - A quote anywhere in an unquoted cell is ordinary text (ab"c stays ab"c).
// - An unclosed quote runs to the end of the text, commas and line feeds included.
// - A CR that is not followed by LF is ordinary text; CRLF is a single line end, also
//   inside quotes.
Rows parse(QStringView text, qsizetype* unclosedQuoteLine) {
    Rows rows;
    if (isBlank(text))
        return rows;

    const char16_t* const begin = text.utf16();
    const char16_t* const end = begin + text.size();
    rows.reserve(text.count(u'\n') + 1);

    const char16_t* p = begin;
    qsizetype line = 1;
    qsizetype cellsHint = 8;
    std::vector<ColumnCells> columns(kSharedColumns);

    while (p < end) {
        Row row;
        row.line = line;
        row.cells.reserve(cellsHint);
        bool rowDone = false;
        while (!rowDone) {
            const char16_t* cellStart = p;
            const auto column = static_cast<size_t>(row.cells.size());
            // Only the columns a layout can have are worth sharing; a file with thousands of
            // columns would otherwise build a table for each.
            ColumnCells* shared = column < columns.size() ? &columns[column] : nullptr;
            const auto take = [shared](QStringView cell) {
                return shared ? shared->take(cell) : cell.toString();
            };
            const char16_t* plainEnd = nullptr;
            if (p < end && *p == u'"') {
                // Spreadsheets quote every cell: a quoted cell with no quote or line end
                // inside is a plain slice and can be shared like an unquoted one.
                const char16_t* q = p + 1;
                while (q < end && *q != u'"' && *q != u'\n' && *q != u'\r')
                    ++q;
                const char16_t* after = q + 1;
                if (q < end && *q == u'"' &&
                    (after >= end || isSep(*after) ||
                     (*after == u'\r' && after + 1 < end && after[1] == u'\n')))
                    plainEnd = q;
            }
            if (plainEnd) {
                row.cells.append(take(QStringView(p + 1, plainEnd - p - 1)));
                p = plainEnd + 1;
            } else if (p < end && *p == u'"') {
                // Quoted cell: copy segments between doubled quotes and CRLF pairs.
                QString cell;
                const qsizetype openedOn = line;
                ++p;
                const char16_t* seg = p;
                bool closed = false;
                while (p < end) {
                    const char16_t c = *p;
                    if (c == u'"') {
                        cell.append(QStringView(seg, p - seg));
                        if (p + 1 < end && p[1] == u'"') {
                            cell.append(u'"');
                            p += 2;
                            seg = p;
                            continue;
                        }
                        ++p;
                        closed = true;
                        break;
                    }
                    if (c == u'\n') {
                        ++line;
                    } else if (c == u'\r' && p + 1 < end && p[1] == u'\n') {
                        cell.append(QStringView(seg, p - seg));
                        seg = p + 1; // keep the LF, drop the CR
                    }
                    ++p;
                }
                if (!closed) {
                    cell.append(QStringView(seg, p - seg));
                    if (unclosedQuoteLine)
                        *unclosedQuoteLine = openedOn;
                } else {
                    // Stray text after the closing quote, up to the separator.
                    const char16_t* tail = p;
                    while (p < end && !isSep(*p) && !(*p == u'\r' && p + 1 < end && p[1] == u'\n'))
                        ++p;
                    if (p > tail)
                        cell.append(QStringView(tail, p - tail));
                }
                row.cells.append(std::move(cell));
            } else {
                while (p < end && !isSep(*p) && !(*p == u'\r' && p + 1 < end && p[1] == u'\n'))
                    ++p;
                row.cells.append(take(QStringView(cellStart, p - cellStart)));
            }

            // p is at a separator, at a CRLF, or at the end.
            if (p >= end) {
                rowDone = true;
            } else if (*p == u',') {
                ++p;
                if (p >= end) {
                    row.cells.append(QString()); // "a," ends with an empty cell
                    rowDone = true;
                }
            } else {
                if (*p == u'\r')
                    ++p;
                ++p; // the LF
                ++line;
                rowDone = true;
            }
        }
        cellsHint = row.cells.size();
        rows.append(std::move(row));
    }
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

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

std::optional<double> parseDouble(QStringView text) {
    const QStringView t = trimmedView(text);
    if (t.isEmpty())
        return std::nullopt;
    if (t == u"NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (t == u"Infinity")
        return std::numeric_limits<double>::infinity();
    if (t == u"-Infinity")
        return -std::numeric_limits<double>::infinity();

    // Check the shape ourselves: from_chars would also take "inf", "nan" and hex forms.
    const qsizetype n = t.size();
    qsizetype i = 0;
    bool negative = false;
    if (t[0] == u'+' || t[0] == u'-') {
        negative = t[0] == u'-';
        ++i;
    }
    const qsizetype numStart = i;
    qsizetype intDigits = 0;
    qsizetype fracDigits = 0;
    qsizetype leadingZeros = 0; // zeros before the first significant digit
    bool seenNonZero = false;
    auto countDigit = [&](char16_t c) {
        if (!seenNonZero) {
            if (c == u'0')
                ++leadingZeros;
            else
                seenNonZero = true;
        }
    };
    while (i < n && isDigit(t[i].unicode())) {
        countDigit(t[i].unicode());
        ++intDigits;
        ++i;
    }
    if (i < n && t[i] == u'.') {
        ++i;
        while (i < n && isDigit(t[i].unicode())) {
            countDigit(t[i].unicode());
            ++fracDigits;
            ++i;
        }
    }
    if (intDigits + fracDigits == 0)
        return std::nullopt;
    qint64 expValue = 0;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        bool expNeg = false;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) {
            expNeg = t[i] == u'-';
            ++i;
        }
        const qsizetype expStart = i;
        while (i < n && isDigit(t[i].unicode())) {
            if (expValue < 100000)
                expValue = expValue * 10 + (t[i].unicode() - u'0');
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
    std::array<char, 64> small;
    std::string large;
    const qsizetype len = n - numStart;
    char* buf = small.data();
    if (len > qsizetype(small.size())) {
        large.resize(len);
        buf = large.data();
    }
    for (qsizetype k = numStart; k < n; ++k)
        buf[k - numStart] = static_cast<char>(t[k].unicode());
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

std::optional<qint64> parseIntegerText(QStringView text) {
    const QStringView t = trimmedView(text);
    const qsizetype n = t.size();
    if (n == 0 || n > 40)
        return std::nullopt;
    qsizetype i = 0;
    if (t[0] == u'+' || t[0] == u'-')
        ++i;
    if (i == n)
        return std::nullopt;
    char buf[48];
    qsizetype len = 0;
    if (t[0] == u'-')
        buf[len++] = '-';
    for (; i < n; ++i) {
        const char16_t c = t[i].unicode();
        if (!isDigit(c))
            return std::nullopt;
        buf[len++] = static_cast<char>(c);
    }
    qint64 value = 0;
    const auto res = std::from_chars(buf, buf + len, value);
    if (res.ec != std::errc() || res.ptr != buf + len)
        return std::nullopt;
    return value;
}

} // namespace pno::csv
