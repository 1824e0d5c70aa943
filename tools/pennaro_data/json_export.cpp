/*
 * Serialises a StorageData into pretty-printed JSON through a buffered writer that hands full
 * chunks to a callback, which is either a stdio stream or a growing byte array. JsonOut owns the
 * buffer and encodes strings, doubles and integers. Object adds key and comma bookkeeping on top,
 * and closes its brace when it is destroyed. The write overloads and writeList map each record
 * type to its fields, and writeAll lays out the ten top-level fields in a fixed order. Once one
 * hand-off fails, JsonOut stops calling the callback, and finish reports that failure after the
 * last flush.
 */
#include "json_export.h"

#include <QStringView>

#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pno::tool {

namespace {

// Text goes into one buffer that is handed on whenever it fills, through a pointer into it,
// so a million records cost a handful of writes, no per-record allocation and no checked
// append per character.
class JsonOut {
public:
    using Flush = std::function<bool(const char*, std::size_t)>;
    // 262,144 bytes is the size of each hand-off except the last; only a single write longer than
    // this makes room grow the buffer.
    static constexpr std::size_t kChunk = 1 << 18;

    // The buffer is allocated at full size up front and m_at always points inside it. Each writer
    // therefore calls room with its worst case first, then writes through the pointer with no
    // further checks.
    explicit JsonOut(Flush flush) : m_flush(std::move(flush)), m_buf(kChunk) {
        m_at = m_buf.data();
    }

    // Reserves before copying, because nothing after the room check is bounds-checked.
    void raw(std::string_view s) {
        room(s.size());
        std::memcpy(m_at, s.data(), s.size());
        m_at += s.size();
    }

    void string(QStringView s) {
        const char16_t* const units = s.utf16();
        const qsizetype n = s.size();
        // Six bytes per unit covers the longest form of each (an escape, or half of a pair
        // written as four bytes), and the quotes.
        room(std::size_t(n) * 6 + 2);
        *m_at++ = '"';
        // Plain ASCII is the common case and is copied one byte per unit. special handles the rest
        // and may consume two units for a surrogate pair, so it returns the next index itself.
        qsizetype i = 0;
        while (i < n) {
            const char16_t c = units[i];
            if (plain(c)) {
                *m_at++ = char(c);
                ++i;
            } else {
                i = special(units, i, n);
            }
        }
        *m_at++ = '"';
    }

    void number(double v) {
        // JSON has no literal for NaN or infinity, so these go out as quoted strings that a reader
        // has to map back.
        if (std::isnan(v)) {
            raw("\"NaN\"");
        } else if (std::isinf(v)) {
            raw(v > 0 ? "\"Infinity\"" : "\"-Infinity\"");
        } else {
            // Shortest round-trip digits; plain notation where a reader expects it (as the
            // data files do), so 200000 is not written 2e+05.
            const double a = std::fabs(v);
            // Worked cases: 200000 and 0 are written fixed as "200000" and "0". Values of 1e21 and
            // above, or below 1e-6, switch to scientific, so 5e-7 is written "5e-07".
            const auto format = a == 0 || (a >= 1e-6 && a < 1e21) ? std::chars_format::fixed
                                                                  : std::chars_format::scientific;
            // 64 bytes is ample for the shortest form of any double in the chosen notation and for
            // any 64-bit integer, so to_chars is given a fixed end and its result pointer is taken
            // directly.
            room(kNumberRoom);
            m_at = std::to_chars(m_at, m_at + kNumberRoom, v, format).ptr;
        }
    }

    // Used for ids, colours and the month target; to_chars writes the exact decimal of any integer
    // type, with a leading minus for negatives.
    template <class Int> void integer(Int v) {
        room(kNumberRoom);
        m_at = std::to_chars(m_at, m_at + kNumberRoom, v).ptr;
    }

    // Must be called once after the last write, because the tail of the buffer is only handed on
    // here. Returns false if any hand-off failed.
    bool finish() {
        flush();
        return m_ok;
    }

private:
    static constexpr std::size_t kNumberRoom = 64;

    // Printable ASCII except the two characters JSON requires escaped; DEL (0x7F) counts as plain
    // and is copied as is.
    static bool plain(char16_t c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

    // Writes the character at i that is not plain; gives the index after it.
    qsizetype special(const char16_t* units, qsizetype i, qsizetype n) {
        static constexpr char kHex[] = "0123456789abcdef";
        // UTF-8 is encoded by hand. For example é (0x00E9) takes the two-byte branch:
        // 0xC0|(0xE9>>6) gives 0xC3, then 0x80|(0xE9&0x3F) gives 0xA9.
        const char16_t c = units[i];
        if (c < 0x80) {
            if (c == '"' || c == '\\') {
                *m_at++ = '\\';
                *m_at++ = char(c);
            } else {
                escape(c, kHex);
            }
        } else if (c < 0x800) {
            *m_at++ = char(0xC0 | (c >> 6));
            *m_at++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(units[i + 1])) {
            // A valid high-low pair is joined into one code point above 0xFFFF and written as four
            // bytes; the extra ++i makes the returned index skip the low half.
            const char32_t cp = QChar::surrogateToUcs4(c, units[i + 1]);
            ++i;
            *m_at++ = char(0xF0 | (cp >> 18));
            *m_at++ = char(0x80 | ((cp >> 12) & 0x3F));
            *m_at++ = char(0x80 | ((cp >> 6) & 0x3F));
            *m_at++ = char(0x80 | (cp & 0x3F));
        } else if (QChar::isSurrogate(c)) {
            // A lone surrogate has no UTF-8 form; the escape keeps it visible.
            escape(c, kHex);
        } else {
            *m_at++ = char(0xE0 | (c >> 12));
            *m_at++ = char(0x80 | ((c >> 6) & 0x3F));
            *m_at++ = char(0x80 | (c & 0x3F));
        }
        // Every branch consumed one unit except the pair, which already advanced i once.
        return i + 1;
    }

    // Writes a backslash, u, and four lowercase hex digits, most significant first; the caller's
    // room check already counted these six bytes.
    void escape(char16_t c, const char* hex) {
        const char e[6] = {
            '\\',        'u', hex[(c >> 12) & 0xF], hex[(c >> 8) & 0xF], hex[(c >> 4) & 0xF],
            hex[c & 0xF]};
        std::memcpy(m_at, e, 6);
        m_at += 6;
    }

    // Makes room for n more bytes: hands on what is there, and grows only for a text longer
    // than the buffer.
    void room(std::size_t n) {
        // Fast path: enough space remains between m_at and the end of the buffer.
        if (std::size_t(m_buf.data() + m_buf.size() - m_at) >= n)
            return;
        // Emptying the buffer is enough whenever n fits in its current size.
        flush();
        if (m_buf.size() < n) {
            // Only a write longer than the whole buffer gets here; a 50,000-unit string, for
            // example, needs 300,002 bytes. The buffer then keeps that size, and m_at is reset
            // because resize may move the data.
            m_buf.resize(n);
            m_at = m_buf.data();
        }
    }

    void flush() {
        const std::size_t used = std::size_t(m_at - m_buf.data());
        // After a failed hand-off the buffer is still reset, so later writes keep working but
        // their bytes are dropped and m_ok stays false.
        if (m_ok && used > 0)
            m_ok = m_flush(m_buf.data(), used);
        m_at = m_buf.data();
    }

    Flush m_flush;
    std::vector<char> m_buf;
    char* m_at = nullptr;
    bool m_ok = true;
};

// One JSON object written field by field, in the order the fields are given.
class Object {
public:
    // The braces come from the constructor and destructor, so an object is written as a chained
    // temporary. It lives until the end of the full expression, after every field call.
    explicit Object(JsonOut& out) : m_out(out) { m_out.raw("{"); }
    ~Object() { m_out.raw("}"); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Object& id(std::string_view name, qint64 v) {
        key(name);
        m_out.integer(v);
        return *this;
    }
    Object& colour(std::string_view name, quint32 v) {
        key(name);
        m_out.integer(v);
        return *this;
    }
    Object& number(std::string_view name, double v) {
        key(name);
        m_out.number(v);
        return *this;
    }
    // An absent optional writes neither key nor value, and m_first only changes in key, so the
    // commas stay right when fields are skipped.
    Object& number(std::string_view name, const std::optional<double>& v) {
        if (v)
            number(name, *v);
        return *this;
    }
    Object& flag(std::string_view name, bool v) {
        key(name);
        m_out.raw(v ? "true" : "false");
        return *this;
    }
    Object& text(std::string_view name, const QString& v) {
        key(name);
        m_out.string(v);
        return *this;
    }
    Object& text(std::string_view name, const std::optional<QString>& v) {
        if (v)
            text(name, *v);
        return *this;
    }

private:
    // Names are literals, so their lengths are known when compiled.
    void key(std::string_view name) {
        // The first key gets no separator and every later one a leading comma, so an object with
        // no fields comes out as {}.
        m_out.raw(m_first ? "\"" : ", \"");
        m_first = false;
        m_out.raw(name);
        m_out.raw("\": ");
    }

    JsonOut& m_out;
    bool m_first = true;
};

void write(JsonOut& out, const NetWorthItem& r) {
    Object(out)
        .id("id", r.id)
        .text("type", r.type.text())
        .text("category", r.category.text())
        .text("description", r.description.text())
        .number("amount", r.amount)
        .text("monthYear", r.monthYear.text())
        .flag("isEmergencyFund", r.isEmergencyFund)
        .text("goal", r.goal);
}

// Income and expense records share these six fields, so one template serves both overloads below.
template <class Item> void writeFlowItem(JsonOut& out, const Item& r) {
    Object(out)
        .id("id", r.id)
        .text("type", r.type.text())
        .text("category", r.category.text())
        .text("description", r.description.text())
        .number("amount", r.amount)
        .text("monthYear", r.monthYear.text());
}
void write(JsonOut& out, const IncomeItem& r) {
    writeFlowItem(out, r);
}
void write(JsonOut& out, const ExpenseItem& r) {
    writeFlowItem(out, r);
}

void write(JsonOut& out, const Goal& r) {
    Object(out)
        .id("id", r.id)
        .text("name", r.name)
        .number("target", r.target)
        .number("current", r.current)
        .text("deadline", r.deadline)
        .text("description", r.description)
        .colour("colorValue", r.colorValue);
}

void write(JsonOut& out, const EFEntry& r) {
    Object(out)
        .id("id", r.id)
        .text("monthYear", r.monthYear)
        .number("balance", r.balance)
        .number("contribution", r.contribution)
        .text("note", r.note);
}

void write(JsonOut& out, const Account& r) {
    Object(out)
        .id("id", r.id)
        .text("name", r.name)
        .number("balance", r.balance)
        .text("note", r.note)
        .text("startDate", r.startDate)
        .text("stopDate", r.stopDate)
        .number("interestRate", r.interestRate)
        .text("comments", r.comments)
        .text("nominee", r.nominee);
}

void write(JsonOut& out, const TransferRule& r) {
    Object(out)
        .id("id", r.id)
        .id("fromAccountId", r.fromAccountId)
        .id("toAccountId", r.toAccountId)
        .number("amount", r.amount)
        .id("dayOfMonth", r.dayOfMonth)
        .text("note", r.note);
}

// A planned percentage becomes a two-element array, category then percentage, for example
// ["Stocks", 27].
void write(JsonOut& out, const PlannedPct::Entry& e) {
    out.raw("[");
    out.string(e.first);
    out.raw(", ");
    out.number(e.second);
    out.raw("]");
}

// A top-level list, one record per line; the last field of the object has no comma.
template <class List>
void writeList(JsonOut& out, std::string_view name, const List& list, bool last = false) {
    out.raw("  \"");
    out.raw(name);
    out.raw("\": [");
    // first records whether any record was written. An empty list comes out as "name": [] on one
    // line. Otherwise each record sits on its own line indented four spaces, with the bracket back
    // on a line at two.
    bool first = true;
    for (const auto& record : list) {
        out.raw(first ? "\n    " : ",\n    ");
        first = false;
        write(out, record);
    }
    if (!first)
        out.raw("\n  ");
    out.raw(last ? "]\n" : "],\n");
}

// The order of calls here is the order of the output. transferRules is passed last so its closing
// bracket gets no trailing comma.
bool writeAll(const StorageData& data, JsonOut& out) {
    out.raw("{\n");
    writeList(out, "nwItems", data.nwItems);
    writeList(out, "incItems", data.incItems);
    writeList(out, "expItems", data.expItems);
    writeList(out, "goals", data.goals);
    writeList(out, "efEntries", data.efEntries);
    out.raw("  \"efTargetMonths\": ");
    out.integer(data.efTargetMonths);
    out.raw(",\n  \"tweaks\": ");
    Object(out)
        .colour("accentColor", data.tweaks.accentColor)
        .text("currency", data.tweaks.currency);
    out.raw(",\n");
    writeList(out, "plannedPct", data.plannedPct.entries());
    writeList(out, "accounts", data.accounts);
    writeList(out, "transferRules", data.transferRules, true);
    out.raw("}\n");
    return out.finish();
}

} // namespace

bool writeJson(const StorageData& data, std::FILE* out) {
    // A short fwrite marks the writer failed. fflush runs only when every chunk was written, and
    // its result is part of the answer.
    JsonOut json([out](const char* bytes, std::size_t size) {
        return std::fwrite(bytes, 1, size, out) == size;
    });
    return writeAll(data, json) && std::fflush(out) == 0;
}

QByteArray toJson(const StorageData& data) {
    QByteArray result;
    // The callback always reports success, so the writer never stops early and writeAll's result
    // is not used.
    JsonOut json([&result](const char* bytes, std::size_t size) {
        result.append(bytes, qsizetype(size));
        return true;
    });
    writeAll(data, json);
    return result;
}

} // namespace pno::tool
