#include "extra_columns.h"

#include "../text.h"

#include <limits>

namespace pno::datafiles {

namespace {

// The bytes of one row as the splitter reads them: where each cell starts and ends in the
// file as written, so the extra cells can be kept byte for byte. Follows the splitter's
// quoting rules, malformed quoting included.
class RawRows {
public:
    RawRows(const char* begin, const char* end) : m_p(begin), m_end(end) {}

    [[nodiscard]] bool atEnd() const { return m_p >= m_end; }

    // Reads the next row: the text of its first `keep` cells, and the bytes from the
    // separator before cell `from` (0-based) to the line end, or empty when the row has no
    // such cell.
    void next(qsizetype keep, qsizetype from, QList<QByteArray>& cells, QByteArray& tail) {
        cells.clear();
        tail.clear();
        const char* tailStart = nullptr;
        for (qsizetype cell = 0;; ++cell) {
            if (cell == from && cell > 0)
                tailStart = m_p - 1; // the separator before it
            const char* const cellStart = m_p;
            QByteArray text; // only kept for the first `keep` cells
            if (m_p < m_end && *m_p == '"') {
                ++m_p;
                while (m_p < m_end) {
                    if (*m_p == '"') {
                        if (m_p + 1 < m_end && m_p[1] == '"') {
                            text.append('"');
                            m_p += 2;
                            continue;
                        }
                        ++m_p;
                        break;
                    }
                    if (!(*m_p == '\r' && m_p + 1 < m_end && m_p[1] == '\n'))
                        text.append(*m_p);
                    ++m_p;
                }
                const char* const stray = m_p;
                skipToCellEnd();
                text.append(stray, m_p - stray);
            } else {
                skipToCellEnd();
                text = QByteArray(cellStart, m_p - cellStart);
            }
            if (cell < keep)
                cells.append(text);
            if (m_p >= m_end) {
                break;
            }
            if (*m_p == ',') {
                ++m_p;
                if (m_p >= m_end) { // "a," ends with an empty cell
                    if (cell + 1 == from)
                        tailStart = m_p - 1;
                    break;
                }
                continue;
            }
            break; // at a line end
        }
        if (tailStart)
            tail = QByteArray(tailStart, m_p - tailStart);
        if (m_p < m_end && *m_p == '\r')
            ++m_p;
        if (m_p < m_end && *m_p == '\n')
            ++m_p;
    }

private:
    void skipToCellEnd() {
        while (m_p < m_end && *m_p != ',' && *m_p != '\n' &&
               !(*m_p == '\r' && m_p + 1 < m_end && m_p[1] == '\n'))
            ++m_p;
    }

    const char* m_p;
    const char* m_end;
};

bool sameNames(const QStringList& cells, const QStringList& names) {
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (trimmed(cells.at(i)).compare(names.at(i), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

} // namespace

QString extraRowKey(DataFile file, QStringView firstCell) {
    if (file == DataFile::planned)
        return firstCell.toString(); // planned keys are taken as written
    const QString key = trimmed(firstCell.toString());
    if (file == DataFile::settings)
        return key;
    if (const auto id = csv::parseIntegerText(key))
        return extraRowKey(*id);
    return key;
}

qsizetype knownWidthBeforeExtras(DataFile file, const QStringList& header) {
    QStringList known = headerRow(file);
    if (header.size() <= known.size())
        return 0;
    if (sameNames(header, known))
        return known.size();
    if (file == DataFile::networth) {
        known.last() = QStringLiteral("goalId");
        if (sameNames(header, known))
            return known.size();
    }
    return 0;
}

QByteArray takeSeparatorLine(QByteArray& utf8) {
    static const QByteArray kLine = QByteArrayLiteral("sep=,");
    if (!utf8.startsWith(kLine))
        return {};
    qsizetype end = kLine.size();
    if (utf8.size() > end && utf8.at(end) == '\r')
        ++end;
    if (utf8.size() > end && utf8.at(end) == '\n')
        ++end;
    else if (end != utf8.size() && utf8.at(end - 1) != '\r')
        return {}; // "sep=,x": some other first line
    QByteArray line = utf8.first(end);
    utf8.remove(0, end);
    return line;
}

ExtraColumns findExtraColumns(DataFile file, const QByteArray& utf8) {
    ExtraColumns extras;
    RawRows rows(utf8.constData(), utf8.constData() + utf8.size());
    if (rows.atEnd())
        return extras;
    QList<QByteArray> cells;
    QByteArray tail;
    rows.next(std::numeric_limits<qsizetype>::max(), 0, cells, tail);
    QStringList header;
    for (const QByteArray& c : std::as_const(cells))
        header.append(csv::textOf(std::string_view(c.constData(), size_t(c.size()))));
    const qsizetype known = knownWidthBeforeExtras(file, header);
    if (known == 0)
        return extras;
    // Read again up to the known cells, for the header's extra bytes as written.
    RawRows again(utf8.constData(), utf8.constData() + utf8.size());
    again.next(0, known, cells, extras.header);
    extras.width = header.size() - known;
    while (!again.atEnd()) {
        again.next(1, known, cells, tail);
        const QByteArray& first = cells.constFirst();
        if (first.isEmpty())
            continue; // rows without a key are not read, nor written again
        const QString key = extraRowKey(
            file, csv::textOf(std::string_view(first.constData(), size_t(first.size()))));
        if (!extras.rows.contains(key)) // the first row of an id, as the app shows it
            extras.rows.insert(key, tail);
    }
    return extras;
}

} // namespace pno::datafiles
