/*
 * Reads chart input that QML passes as variants into plain series and slices data, and writes
 * series back out. Each reader accepts loose input: values that are missing, not numbers or not
 * finite become 0, and colours that cannot be read become 0. readSeries lines each series up
 * against a list of months, and seriesToVariant cuts a window of those positions back out.
 */
#include "chart_input.h"

#include <QColor>
#include <QJSValue>
#include <QVariantMap>

#include <cmath>

namespace pno::charts {

namespace {

// Values that crossed from JavaScript may still be wrapped.
QVariant unwrap(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<QJSValue>())
        return v.value<QJSValue>().toVariant();
    return v;
}

double readNumber(const QVariant& raw) {
    bool ok = false;
    const double d = unwrap(raw).toDouble(&ok);
    // NaN and infinities become 0 as well as unreadable values.
    return ok && std::isfinite(d) ? d : 0.0;
}

} // namespace

QRgb readColor(const QVariant& raw) {
    const QVariant v = unwrap(raw);
    if (v.metaType() == QMetaType::fromType<QColor>())
        return v.value<QColor>().rgba();
    if (v.metaType() == QMetaType::fromType<QString>()) {
        const QColor c = QColor::fromString(v.toString());
        // A string is parsed as a colour name or hex code, such as "#80ff0000", which keeps its
        // alpha.
        return c.isValid() ? c.rgba() : 0;
    }
    bool ok = false;
    const qulonglong argb = v.toULongLong(&ok);
    // Any other value is taken as an ARGB number and cut to 32 bits.
    return ok ? static_cast<QRgb>(argb) : 0;
}

std::vector<LineSeriesData> readSeries(const QVariantList& series, const QStringList& months) {
    std::vector<LineSeriesData> out;
    out.reserve(static_cast<size_t>(series.size()));
    const auto n = static_cast<size_t>(months.size());
    for (const QVariant& raw : series) {
        const QVariantMap m = unwrap(raw).toMap();
        LineSeriesData s;
        s.label = m.value(QStringLiteral("label")).toString();
        s.color = readColor(m.value(QStringLiteral("color")));
        s.values.assign(n, 0.0);
        const QVariant values = unwrap(m.value(QStringLiteral("values")));
        // A map is matched by month name, while a list is read by position: months Jan, Feb and
        // Mar with the map {Feb: 5} give 0, 5, 0.
        if (values.canConvert<QVariantMap>() &&
            values.metaType() != QMetaType::fromType<QVariantList>()) {
            const QVariantMap byMonth = values.toMap();
            for (size_t i = 0; i < n; ++i) {
                const auto it = byMonth.constFind(months.at(static_cast<qsizetype>(i)));
                if (it != byMonth.constEnd())
                    s.values[i] = readNumber(*it);
            }
        } else {
            const QVariantList list = values.toList();
            // A shorter list leaves the rest at 0 and a longer one is cut: the list 1, 2 gives 1,
            // 2, 0.
            for (size_t i = 0; i < n && i < static_cast<size_t>(list.size()); ++i)
                s.values[i] = readNumber(list.at(static_cast<qsizetype>(i)));
        }
        const QVariantList notes = unwrap(m.value(QStringLiteral("notes"))).toList();
        // Notes are stored only when given, padded with empty strings to the number of months.
        if (!notes.isEmpty()) {
            s.notes.assign(n, QString());
            for (size_t i = 0; i < n && i < static_cast<size_t>(notes.size()); ++i)
                s.notes[i] = unwrap(notes.at(static_cast<qsizetype>(i))).toString();
        }
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<DonutChartData> readEntries(const QVariantList& entries) {
    std::vector<DonutChartData> out;
    out.reserve(static_cast<size_t>(entries.size()));
    for (const QVariant& raw : entries) {
        const QVariantMap m = unwrap(raw).toMap();
        // An entry that is not a map still gives a row, with an empty label, value 0 and colour 0.
        out.push_back({m.value(QStringLiteral("label")).toString(),
                       readNumber(m.value(QStringLiteral("value"))),
                       readColor(m.value(QStringLiteral("color")))});
    }
    return out;
}

QVariantList seriesToVariant(const std::vector<LineSeriesData>& series, int first, int count) {
    QVariantList out;
    for (const LineSeriesData& s : series) {
        QVariantList values;
        QVariantList notes;
        // Positions outside the stored values give 0 and an empty note: first -1 and count 3 over
        // values 4, 5 give 0, 4, 5.
        for (int i = first; i < first + count; ++i) {
            const auto k = static_cast<size_t>(i);
            values.append(i >= 0 && k < s.values.size() ? s.values[k] : 0.0);
            if (!s.notes.empty())
                notes.append(i >= 0 && k < s.notes.size() ? s.notes[k] : QString());
        }
        QVariantMap line{{QStringLiteral("label"), s.label},
                         {QStringLiteral("color"), QColor::fromRgba(s.color)},
                         {QStringLiteral("values"), values}};
        // The notes key is left out for a series without notes or when count is zero.
        if (!notes.isEmpty())
            line.insert(QStringLiteral("notes"), notes);
        out.append(line);
    }
    return out;
}

} // namespace pno::charts
