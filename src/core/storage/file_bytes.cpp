#include "file_bytes.h"

#include <charconv>

namespace pno::csv {

void appendCell(QByteArray& out, QStringView cell) {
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
        out.append(text.toUtf8());
        return;
    }
    if (special == 0) {
        const qsizetype at = out.size();
        out.resize(at + n);
        char* dst = out.data() + at;
        for (qsizetype i = 0; i < n; ++i)
            dst[i] = char(units[i]);
        return;
    }
    out.append('"');
    for (qsizetype i = 0; i < n; ++i) {
        if (units[i] == u'"')
            out.append('"');
        out.append(char(units[i]));
    }
    out.append('"');
}

void appendDouble(QByteArray& out, double value) {
    char buf[kMaxDoubleChars];
    out.append(buf, formatDouble(value, buf));
}

} // namespace pno::csv

namespace pno::datafiles {

namespace {

// Builds a file in the writer's dialect straight into UTF-8 bytes: a save of a large set
// never holds the whole text twice, once as UTF-16 and once converted.
class TextBuilder {
public:
    TextBuilder(DataFile file, qsizetype records) {
        m_out.reserve(64 + records * 80);
        row();
        for (const QString& h : headerRow(file))
            text(h);
    }

    void row() {
        if (m_started)
            m_out.append('\n');
        m_started = true;
        m_firstCell = true;
    }
    void text(QStringView t) {
        sep();
        csv::appendCell(m_out, t);
    }
    void optText(const std::optional<QString>& t) {
        sep();
        if (t)
            csv::appendCell(m_out, *t);
    }
    void number(double d) {
        sep();
        csv::appendDouble(m_out, d);
    }
    void optNumber(const std::optional<double>& d) {
        sep();
        if (d)
            csv::appendDouble(m_out, *d);
    }
    void integer(qint64 n) {
        sep();
        char buf[24];
        const auto res = std::to_chars(buf, buf + sizeof buf, n);
        m_out.append(buf, res.ptr - buf);
    }
    void colour(quint32 argb) { integer(static_cast<qint64>(argb)); }
    QByteArray take() { return std::move(m_out); }

private:
    void sep() {
        if (!m_firstCell)
            m_out.append(',');
        m_firstCell = false;
    }

    QByteArray m_out;
    bool m_started = false;
    bool m_firstCell = true;
};

template <typename Item> QByteArray itemsBytes(DataFile file, const QList<Item>& items) {
    TextBuilder w(file, items.size());
    for (const Item& it : items) {
        w.row();
        w.integer(it.id);
        w.text(it.type);
        w.text(it.category);
        w.text(it.description);
        w.number(it.amount);
        w.text(it.monthYear);
    }
    return w.take();
}

} // namespace

QByteArray fileBytes(DataFile file, const StorageData& data) {
    switch (file) {
    case DataFile::networth: {
        TextBuilder w(file, data.nwItems.size());
        for (const NetWorthItem& it : data.nwItems) {
            w.row();
            w.integer(it.id);
            w.text(it.type);
            w.text(it.category);
            w.text(it.description);
            w.number(it.amount);
            w.text(it.monthYear);
            w.text(it.isEmergencyFund ? u"1" : u"0");
            w.optText(it.goal);
        }
        return w.take();
    }
    case DataFile::income:
        return itemsBytes(file, data.incItems);
    case DataFile::expense:
        return itemsBytes(file, data.expItems);
    case DataFile::goals: {
        TextBuilder w(file, data.goals.size());
        for (const Goal& g : data.goals) {
            w.row();
            w.integer(g.id);
            w.text(g.name);
            w.number(g.target);
            w.number(g.current);
            w.optText(g.deadline);
            w.optText(g.description);
            w.colour(g.colorValue);
        }
        return w.take();
    }
    case DataFile::ef: {
        TextBuilder w(file, data.efEntries.size());
        for (const EFEntry& e : data.efEntries) {
            w.row();
            w.integer(e.id);
            w.text(e.monthYear);
            w.number(e.balance);
            w.number(e.contribution);
            w.optText(e.note);
        }
        return w.take();
    }
    case DataFile::settings: {
        TextBuilder w(file, 3);
        w.row();
        w.text(u"currency");
        w.text(data.tweaks.currency);
        w.row();
        w.text(u"accentColorValue");
        w.colour(data.tweaks.accentColor);
        w.row();
        w.text(u"efTargetMonths");
        w.integer(data.efTargetMonths);
        return w.take();
    }
    case DataFile::planned: {
        TextBuilder w(file, data.plannedPct.size());
        for (const PlannedPct::Entry& e : data.plannedPct.entries()) {
            w.row();
            w.text(e.first);
            w.number(e.second);
        }
        return w.take();
    }
    case DataFile::accounts: {
        TextBuilder w(file, data.accounts.size());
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
        }
        return w.take();
    }
    case DataFile::transfer_rules: {
        TextBuilder w(file, data.transferRules.size());
        for (const TransferRule& t : data.transferRules) {
            w.row();
            w.integer(t.id);
            w.integer(t.fromAccountId);
            w.integer(t.toAccountId);
            w.number(t.amount);
            w.integer(t.dayOfMonth);
            w.optText(t.note);
        }
        return w.take();
    }
    }
    return {};
}

QString fileText(DataFile file, const StorageData& data) {
    return QString::fromUtf8(fileBytes(file, data));
}

} // namespace pno::datafiles
