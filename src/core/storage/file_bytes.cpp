#include "file_bytes.h"

#include "extra_columns.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace pno::csv {

namespace {

// Room writeCell may need for a cell of n UTF-16 units: each unit is at most three bytes,
// doubled quotes and the two around included.
qsizetype cellRoom(qsizetype n) {
    return 6 * n + 8;
}

// Writes the cell at out, which has cellRoom(cell.size()) bytes; gives the end.
char* writeCell(char* out, QStringView cell) {
    const char16_t* const units = cell.utf16();
    const qsizetype n = cell.size();
    // One pass without branches: most cells are short and plain.
    unsigned high = 0;
    unsigned special = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = units[i];
        high |= u & 0xFF80u;
        special |= unsigned(u == u',') | unsigned(u == u'"') | unsigned(u == u'\n');
    }
    if (high != 0) {
        // Rare in data files; Qt's converter treats lone surrogates as it always has.
        QString text;
        appendCell(text, cell);
        const QByteArray bytes = text.toUtf8();
        std::memcpy(out, bytes.constData(), size_t(bytes.size()));
        return out + bytes.size();
    }
    if (special == 0) {
        for (qsizetype i = 0; i < n; ++i)
            out[i] = char(units[i]);
        return out + n;
    }
    *out++ = '"';
    for (qsizetype i = 0; i < n; ++i) {
        if (units[i] == u'"')
            *out++ = '"';
        *out++ = char(units[i]);
    }
    *out++ = '"';
    return out;
}

} // namespace

void appendCell(QByteArray& out, QStringView cell) {
    const qsizetype at = out.size();
    out.resize(at + cellRoom(cell.size()));
    char* const begin = out.data();
    out.resize(writeCell(begin + at, cell) - begin);
}

void appendDouble(QByteArray& out, double value) {
    char buf[kMaxDoubleChars];
    out.append(buf, formatDouble(value, buf));
}

} // namespace pno::csv

namespace pno::datafiles {

namespace {

// Builds a file in the writer's dialect straight into UTF-8 bytes, through a pointer into
// one buffer: a save of a large set neither holds the text twice (as UTF-16 and converted)
// nor pays for a checked append per cell. With a sink the buffer is handed on whenever it
// fills and then reused, so a save never holds a whole file, nor takes fresh pages for it.
class TextBuilder {
public:
    explicit TextBuilder(const ByteSink* sink = nullptr) : m_sink(sink) {}

    void start(DataFile file, qsizetype records, const StorageData& data) {
        const qsizetype whole = 256 + records * 96;
        grow(m_sink ? std::min(whole, kPiece + kPieceRoom) : whole);
        const auto found = data.extras.constFind(baseName(file));
        m_extras = found != data.extras.constEnd() ? &*found : nullptr;
        if (m_extras)
            raw(m_extras->separatorLine);
        row();
        for (const QString& h : headerRow(file))
            text(h);
        if (m_extras)
            raw(m_extras->header);
    }
    // Ends a record's cells with the extra cells kept for its key, or empty ones.
    void extraCells(const QString& key) {
        if (!m_extras || m_extras->width == 0)
            return;
        const auto found = m_extras->rows.constFind(key);
        if (found != m_extras->rows.constEnd()) {
            raw(*found);
            return;
        }
        room(m_extras->width);
        for (qsizetype i = 0; i < m_extras->width; ++i)
            *m_at++ = ',';
    }
    void extraCells(qint64 id) {
        if (m_extras && m_extras->width > 0)
            extraCells(extraRowKey(id));
    }
    void raw(QByteArrayView bytes) {
        if (bytes.isEmpty())
            return; // an empty view may have no data pointer at all, which memcpy must not get
        room(bytes.size());
        std::memcpy(m_at, bytes.data(), size_t(bytes.size()));
        m_at += bytes.size();
    }

    void row() {
        room(1);
        if (m_started)
            *m_at++ = '\n';
        m_started = true;
        m_firstCell = true;
    }
    void text(QStringView t) {
        room(1 + csv::cellRoom(t.size()));
        sep();
        m_at = csv::writeCell(m_at, t);
    }
    // A std::optional<QString> or an OptionalText. An empty text and none are both an empty
    // cell.
    template <class Text> void optText(const Text& t) {
        if (t) {
            text(*t);
        } else {
            room(1);
            sep();
        }
    }
    void number(double d) {
        room(1 + csv::kMaxDoubleChars);
        sep();
        m_at += csv::formatDouble(d, m_at);
    }
    void optNumber(const std::optional<double>& d) {
        if (d) {
            number(*d);
        } else {
            room(1);
            sep();
        }
    }
    void integer(qint64 n) {
        room(1 + 24);
        sep();
        m_at = std::to_chars(m_at, m_at + 24, n).ptr;
    }
    void colour(quint32 argb) { integer(static_cast<qint64>(argb)); }
    QByteArray take() {
        m_out.resize(m_at - m_out.data());
        return std::move(m_out);
    }
    // Hands the rest to the sink; false when the sink refused any piece.
    bool finish() {
        pass();
        return m_sinkOk;
    }

private:
    static constexpr qsizetype kPiece = qsizetype(1) << 20;
    static constexpr qsizetype kPieceRoom = qsizetype(1) << 16;

    void sep() {
        if (!m_firstCell)
            *m_at++ = ',';
        m_firstCell = false;
    }
    void room(qsizetype n) {
        if (m_end - m_at >= n)
            return;
        if (m_sink) {
            pass();
            if (m_end - m_at >= n)
                return;
        }
        grow(n);
    }
    void pass() {
        const qsizetype used = m_at - m_out.data();
        // After a refusal nothing more reaches the sink; the rest is built and dropped.
        if (m_sinkOk && used > 0)
            m_sinkOk = (*m_sink)(QByteArrayView(m_out.constData(), used));
        m_at = m_out.data();
    }
    void grow(qsizetype n) {
        const qsizetype used = m_at ? m_at - m_out.data() : 0;
        m_out.resize(std::max(2 * m_out.size(), used + n + 4096));
        m_at = m_out.data() + used;
        m_end = m_out.data() + m_out.size();
    }

    const ByteSink* m_sink;
    bool m_sinkOk = true;
    QByteArray m_out;
    char* m_at = nullptr;
    char* m_end = nullptr;
    bool m_started = false;
    bool m_firstCell = true;
    const ExtraColumns* m_extras = nullptr;
};

template <typename Item>
void itemRows(TextBuilder& w, DataFile file, const QList<Item>& items, const StorageData& data) {
    w.start(file, items.size(), data);
    for (const Item& it : items) {
        w.row();
        w.integer(it.id);
        w.text(it.type.text());
        w.text(it.category.text());
        w.text(it.description.text());
        w.number(it.amount);
        w.text(it.monthYear.text());
        w.extraCells(it.id);
    }
}

void build(TextBuilder& w, DataFile file, const StorageData& data) {
    switch (file) {
    case DataFile::networth: {
        w.start(file, data.nwItems.size(), data);
        for (const NetWorthItem& it : data.nwItems) {
            w.row();
            w.integer(it.id);
            w.text(it.type.text());
            w.text(it.category.text());
            w.text(it.description.text());
            w.number(it.amount);
            w.text(it.monthYear.text());
            w.text(it.isEmergencyFund ? u"1" : u"0");
            w.optText(it.goal);
            w.extraCells(it.id);
        }
        return;
    }
    case DataFile::income:
        itemRows(w, file, data.incItems, data);
        return;
    case DataFile::expense:
        itemRows(w, file, data.expItems, data);
        return;
    case DataFile::goals: {
        w.start(file, data.goals.size(), data);
        for (const Goal& g : data.goals) {
            w.row();
            w.integer(g.id);
            w.text(g.name);
            w.number(g.target);
            w.number(g.current);
            w.optText(g.deadline);
            w.optText(g.description);
            w.colour(g.colorValue);
            w.extraCells(g.id);
        }
        return;
    }
    case DataFile::ef: {
        w.start(file, data.efEntries.size(), data);
        for (const EFEntry& e : data.efEntries) {
            w.row();
            w.integer(e.id);
            w.text(e.monthYear);
            w.number(e.balance);
            w.number(e.contribution);
            w.optText(e.note);
            w.extraCells(e.id);
        }
        return;
    }
    case DataFile::settings: {
        w.start(file, 3, data);
        w.row();
        w.text(u"currency");
        w.text(data.tweaks.currency);
        w.extraCells(QStringLiteral("currency"));
        w.row();
        w.text(u"accentColorValue");
        w.colour(data.tweaks.accentColor);
        w.extraCells(QStringLiteral("accentColorValue"));
        w.row();
        w.text(u"efTargetMonths");
        w.integer(data.efTargetMonths);
        w.extraCells(QStringLiteral("efTargetMonths"));
        return;
    }
    case DataFile::planned: {
        w.start(file, data.plannedPct.size(), data);
        for (const PlannedPct::Entry& e : data.plannedPct.entries()) {
            w.row();
            w.text(e.first);
            w.number(e.second);
            w.extraCells(e.first);
        }
        return;
    }
    case DataFile::accounts: {
        w.start(file, data.accounts.size(), data);
        for (const Account& a : data.accounts) {
            w.row();
            w.integer(a.id);
            w.text(a.name);
            w.optNumber(a.balance);
            w.optText(a.note);
            w.optText(a.startDate);
            w.optText(a.stopDate);
            w.optNumber(a.interestRate);
            w.optText(a.comments);
            w.optText(a.nominee);
            w.extraCells(a.id);
        }
        return;
    }
    case DataFile::transfer_rules: {
        w.start(file, data.transferRules.size(), data);
        for (const TransferRule& t : data.transferRules) {
            w.row();
            w.integer(t.id);
            w.integer(t.fromAccountId);
            w.integer(t.toAccountId);
            w.number(t.amount);
            w.integer(t.dayOfMonth);
            w.optText(t.note);
            w.extraCells(t.id);
        }
        return;
    }
    }
}

} // namespace

QByteArray fileBytes(DataFile file, const StorageData& data) {
    TextBuilder w;
    build(w, file, data);
    return w.take();
}

bool writeFileBytes(DataFile file, const StorageData& data, const ByteSink& sink) {
    TextBuilder w(&sink);
    build(w, file, data);
    return w.finish();
}

QString fileText(DataFile file, const StorageData& data) {
    return QString::fromUtf8(fileBytes(file, data));
}

} // namespace pno::datafiles
