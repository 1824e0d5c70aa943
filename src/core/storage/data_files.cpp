#include "data_files.h"

#include "../text.h"

#include <QHash>

#include <charconv>
#include <cmath>

namespace pno::datafiles {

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

QString filePath(const QString& folder, DataFile file, const QString& suffix) {
    return folder + u'/' + baseName(file) + suffix + QStringLiteral(".csv");
}

namespace {

// Calls f for every row after the header whose first cell is not empty.
template <typename F> void forEachDataRow(const csv::Rows& all, FileReport* report, F&& f) {
    for (qsizetype i = 1; i < all.size(); ++i) {
        const csv::Row& r = all[i];
        if (r.cells.isEmpty() || r.cells.first().isEmpty()) {
            if (report)
                ++report->rowsSkipped;
            continue;
        }
        f(r);
    }
}

} // namespace

csv::Rows dataRows(const csv::Rows& all, FileReport* report) {
    csv::Rows rows;
    rows.reserve(all.size());
    forEachDataRow(all, report, [&rows](const csv::Row& r) { rows.append(r); });
    return rows;
}

namespace {

void addFallback(FileReport* report, const csv::Row& row, qsizetype i, QString reason) {
    report->fallbacks.append(
        Fallback{row.line, static_cast<int>(i + 1), row.cells.at(i), std::move(reason)});
}

// The cell when present and not blank.
const QString* numberCell(const csv::Row& row, qsizetype i) {
    if (i < 0 || i >= row.cells.size())
        return nullptr;
    const QString& c = row.cells.at(i);
    return isBlank(c) ? nullptr : &c;
}

} // namespace

namespace column {

QString _s(const csv::Row& row, qsizetype i) {
    return i >= 0 && i < row.cells.size() ? row.cells.at(i) : QString();
}

std::optional<QString> _sn(const csv::Row& row, qsizetype i) {
    if (i < 0 || i >= row.cells.size())
        return std::nullopt;
    QString t = trimmed(row.cells.at(i));
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

// "1e999" reads as infinity, as the format allows; only the written words are meant so.
void noteOverflow(FileReport* report, const csv::Row& row, qsizetype i, double v) {
    if (!report || !std::isinf(v))
        return;
    const QStringView t = trimmedView(row.cells.at(i));
    if (t == u"Infinity" || t == u"-Infinity")
        return;
    report->problems.append(Fallback{row.line, static_cast<int>(i + 1), row.cells.at(i),
                                     QStringLiteral("too large for a number, read as %1")
                                         .arg(v < 0 ? QStringLiteral("-Infinity")
                                                    : QStringLiteral("Infinity"))});
}

double _d(const csv::Row& row, qsizetype i, FileReport* report) {
    const QString* c = numberCell(row, i);
    if (!c)
        return 0;
    if (const auto v = csv::parseDouble(*c)) {
        noteOverflow(report, row, i, *v);
        return *v;
    }
    if (report)
        addFallback(report, row, i, QStringLiteral("not a number, read as 0"));
    return 0;
}

std::optional<double> _dn(const csv::Row& row, qsizetype i, FileReport* report) {
    const QString* c = numberCell(row, i);
    if (!c)
        return std::nullopt;
    if (const auto v = csv::parseDouble(*c)) {
        noteOverflow(report, row, i, *v);
        return *v;
    }
    if (report)
        addFallback(report, row, i, QStringLiteral("not a number, left empty"));
    return std::nullopt;
}

qint64 _i(const csv::Row& row, qsizetype i, FileReport* report) {
    const QString* c = numberCell(row, i);
    if (!c)
        return 0;
    // Integer text first: ids have more digits than a double holds exactly.
    if (const auto n = csv::parseIntegerText(*c))
        return *n;
    const auto v = csv::parseDouble(*c);
    if (!v) {
        if (report)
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

std::optional<qint64> _in(const csv::Row& row, qsizetype i, FileReport* report) {
    const QString* c = numberCell(row, i);
    if (!c)
        return std::nullopt;
    const auto n = csv::parseIntegerText(*c);
    if (!n) {
        if (report)
            addFallback(report, row, i, QStringLiteral("not an integer, left empty"));
        return std::nullopt;
    }
    // 0 is how "none" is written in this column, not a bad value.
    if (*n == 0)
        return std::nullopt;
    return n;
}

} // namespace column

void findRowProblems(DataFile file, const csv::Rows& rows, FileReport* report) {
    if (!report)
        return;
    const qsizetype width = headerRow(file).size();
    const bool hasIds = file != DataFile::settings && file != DataFile::planned;
    QHash<QString, qsizetype> firstLineOfId;
    forEachDataRow(rows, nullptr, [&](const csv::Row& r) {
        if (r.cells.size() < width) {
            report->problems.append(
                Fallback{r.line, 0, QString(),
                         QStringLiteral("row has %1 of %2 cells; the missing ones read as empty")
                             .arg(r.cells.size())
                             .arg(width)});
        }
        if (!hasIds)
            return;
        const QString id = trimmed(r.cells.first());
        if (const auto it = firstLineOfId.constFind(id); it != firstLineOfId.cend()) {
            report->problems.append(Fallback{r.line, 1, r.cells.first(),
                                             QStringLiteral("id also used on line %1").arg(*it)});
        } else {
            firstLineOfId.insert(id, r.line);
        }
    });
}

using namespace column;

namespace {

template <typename Item> QList<Item> readItems(const csv::Rows& rows, FileReport* report) {
    QList<Item> out;
    out.reserve(rows.size());
    forEachDataRow(rows, report, [&](const csv::Row& r) {
        Item it;
        it.id = _i(r, 0, report);
        it.type = _s(r, 1);
        it.category = _s(r, 2);
        it.description = _s(r, 3);
        it.amount = _d(r, 4, report);
        it.monthYear = _s(r, 5);
        out.append(std::move(it));
    });
    if (report)
        report->rowsRead += out.size();
    return out;
}

} // namespace

QList<ExpenseItem> readExpenses(const csv::Rows& rows, FileReport* report) {
    return readItems<ExpenseItem>(rows, report);
}

QList<IncomeItem> readIncome(const csv::Rows& rows, FileReport* report) {
    return readItems<IncomeItem>(rows, report);
}

QList<Goal> readGoals(const csv::Rows& rows, FileReport* report) {
    QList<Goal> out;
    out.reserve(rows.size());
    forEachDataRow(rows, report, [&](const csv::Row& r) {
        // Older files carried one more column after the name.
        const qsizetype g = r.cells.size() >= 8 ? 1 : 0;
        Goal goal;
        goal.id = _i(r, 0, report);
        goal.name = _s(r, 1);
        goal.target = _d(r, 2 + g, report);
        goal.current = _d(r, 3 + g, report);
        goal.deadline = _sn(r, 4 + g);
        goal.description = _sn(r, 5 + g);
        goal.colorValue = static_cast<quint32>(static_cast<quint64>(_i(r, 6 + g, report)));
        out.append(std::move(goal));
    });
    if (report)
        report->rowsRead += out.size();
    return out;
}

QList<NetWorthItem> readNetWorth(const csv::Rows& rows, const QStringList& header,
                                 const QList<Goal>& goals, FileReport* report) {
    const bool goalIds = header.contains(QStringLiteral("goalId"));
    QHash<qint64, QString> goalNames;
    if (goalIds) {
        for (const Goal& g : goals)
            goalNames.insert(g.id, g.name); // the last goal with an id wins
    }
    QList<NetWorthItem> out;
    out.reserve(rows.size());
    forEachDataRow(rows, report, [&](const csv::Row& r) {
        // Older files had four more columns before the flag.
        const qsizetype k = r.cells.size() >= 12 ? 4 : 0;
        NetWorthItem it;
        it.id = _i(r, 0, report);
        it.type = _s(r, 1);
        it.category = _s(r, 2);
        it.description = _s(r, 3);
        it.amount = _d(r, 4, report);
        it.monthYear = _s(r, 5);
        const qsizetype flag = 6 + k;
        if (flag < r.cells.size()) {
            const QString& f = r.cells.at(flag);
            it.isEmergencyFund = f == u"1";
            if (report && !it.isEmergencyFund && f != u"0" && !isBlank(f))
                addFallback(report, r, flag, QStringLiteral("expected 1 or 0, read as false"));
        }
        const qsizetype link = 7 + k;
        if (goalIds) {
            if (const auto id = _in(r, link, report)) {
                const auto found = goalNames.constFind(*id);
                if (found != goalNames.constEnd())
                    it.goal = *found;
                else if (report)
                    addFallback(report, r, link,
                                QStringLiteral("no goal with this id, link left empty"));
            }
        } else {
            it.goal = _sn(r, link);
        }
        out.append(std::move(it));
    });
    if (report)
        report->rowsRead += out.size();
    return out;
}

QList<EFEntry> readEfEntries(const csv::Rows& rows, FileReport* report) {
    QList<EFEntry> out;
    out.reserve(rows.size());
    forEachDataRow(rows, report, [&](const csv::Row& r) {
        EFEntry e;
        e.id = _i(r, 0, report);
        e.monthYear = _s(r, 1);
        e.balance = _d(r, 2, report);
        e.contribution = _d(r, 3, report);
        e.note = _sn(r, 4);
        out.append(std::move(e));
    });
    if (report)
        report->rowsRead += out.size();
    return out;
}

QList<Account> readAccounts(const csv::Rows& rows, FileReport* report) {
    QList<Account> out;
    out.reserve(rows.size());
    forEachDataRow(rows, report, [&](const csv::Row& r) {
        Account a;
        a.id = _i(r, 0, report);
        a.name = _s(r, 1);
        a.balance = _dn(r, 2, report);
        a.note = _sn(r, 3);
        a.startDate = _sn(r, 4);
        a.stopDate = _sn(r, 5);
        a.interestRate = _dn(r, 6, report);
        a.comments = _sn(r, 7);
        a.nominee = _sn(r, 8);
        out.append(std::move(a));
    });
    if (report)
        report->rowsRead += out.size();
    return out;
}

QList<TransferRule> readTransferRules(const csv::Rows& rows, FileReport* report) {
    QList<TransferRule> out;
    out.reserve(rows.size());
    forEachDataRow(rows, report, [&](const csv::Row& r) {
        TransferRule t;
        t.id = _i(r, 0, report);
        t.fromAccountId = _i(r, 1, report);
        t.toAccountId = _i(r, 2, report);
        t.amount = _d(r, 3, report);
        t.dayOfMonth = _i(r, 4, report);
        t.note = _sn(r, 5);
        out.append(std::move(t));
    });
    if (report)
        report->rowsRead += out.size();
    return out;
}

PlannedPct readPlanned(const csv::Rows& rows, FileReport* report) {
    PlannedPct out;
    qsizetype read = 0;
    forEachDataRow(rows, report, [&](const csv::Row& r) {
        out.set(r.cells.first(), _d(r, 1, report));
        ++read;
    });
    if (report)
        report->rowsRead += read;
    return out;
}

SettingsValues readSettings(const csv::Rows& rows, FileReport* report) {
    // The row that last gave each key: later rows replace earlier ones.
    const csv::Row* currency = nullptr;
    const csv::Row* accent = nullptr;
    const csv::Row* efTarget = nullptr;
    qsizetype read = 0;
    forEachDataRow(rows, report, [&](const csv::Row& r) {
        ++read;
        const QString& key = r.cells.first();
        if (key == u"currency")
            currency = &r;
        else if (key == u"accentColorValue")
            accent = &r;
        else if (key == u"efTargetMonths")
            efTarget = &r;
    });
    if (report)
        report->rowsRead += read;

    SettingsValues v;
    if (currency)
        v.currency = _s(*currency, 1);

    auto integer = [report](const csv::Row* r, qint64 fallback) -> qint64 {
        const QString* c = r ? numberCell(*r, 1) : nullptr;
        if (!c)
            return fallback;
        if (const auto n = csv::parseIntegerText(*c))
            return *n;
        if (report)
            addFallback(report, *r, 1, QStringLiteral("not an integer, read as %1").arg(fallback));
        return fallback;
    };
    v.accentColor =
        static_cast<quint32>(static_cast<quint64>(integer(accent, kDefaultAccentColor)));
    v.efTargetMonths = integer(efTarget, kDefaultEfTargetMonths);
    return v;
}

} // namespace pno::datafiles
