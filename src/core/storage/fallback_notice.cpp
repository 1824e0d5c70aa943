#include "fallback_notice.h"

#include <QFileInfo>

#include <algorithm>

namespace pno {

namespace {

// The cells a save would change, in file order: fallbacks and rows missing cells.
QList<datafiles::Fallback> changedCells(const FileLoadReport& file) {
    QList<datafiles::Fallback> cells = file.rows.fallbacks;
    for (const datafiles::Fallback& p : file.rows.problems) {
        if (p.column == 0 && p.reason.startsWith(QLatin1String("row has ")))
            cells.append(p);
    }
    std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return cells;
}

// "not a number, read as 0" -> "would be saved as 0"; "..., left empty" -> "would be saved
// empty"; a short row's "the missing ones read as empty" likewise.
QString outcome(const QString& reason) {
    if (const qsizetype at = reason.lastIndexOf(QLatin1String("read as ")); at >= 0)
        return QStringLiteral("would be saved as ") + reason.mid(at + 8);
    if (reason.endsWith(QLatin1String("left empty")))
        return QStringLiteral("would be saved empty");
    return QStringLiteral("would be saved differently (%1)").arg(reason);
}

QString cellText(datafiles::DataFile file, const datafiles::Fallback& f) {
    if (f.column == 0) { // a short row: "row has 3 of 6 cells; the missing ones read as empty"
        QString said = f.reason.mid(4);
        said.replace(QLatin1String("read as empty"), QLatin1String("would be saved empty"));
        return QStringLiteral("line %1 %2").arg(QString::number(f.line), said);
    }
    const QStringList header = datafiles::headerRow(file);
    const QString column = f.column - 1 < header.size() ? header.at(f.column - 1)
                                                        : QStringLiteral("column %1").arg(f.column);
    return QStringLiteral("line %1, %2 \"%3\" %4")
        .arg(QString::number(f.line), column, f.cell, outcome(f.reason));
}

} // namespace

QString fallbackNoticeText(const LoadReport& report) {
    for (const FileLoadReport& file : report.files) {
        const QList<datafiles::Fallback> cells = changedCells(file);
        if (cells.isEmpty())
            continue;
        QStringList shown;
        for (qsizetype i = 0; i < std::min<qsizetype>(2, cells.size()); ++i)
            shown.append(cellText(file.file, cells.at(i)));
        QString text =
            QFileInfo(file.path).fileName() + QLatin1Char(' ') + shown.join(QStringLiteral("; "));
        if (cells.size() > 2)
            text += QStringLiteral(" (%1 cells in all)").arg(cells.size());
        return text;
    }
    return {};
}

} // namespace pno
