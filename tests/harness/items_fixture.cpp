/*
 * Turns QML lists of maps into net-worth, income or expense items and appends each list to the
 * current run's state in one call. It also adds bare goals and reads back ids and a kind's saved
 * file. Kind 0 means net worth, 1 means income and any other value means expense. Each method does
 * nothing, or returns empty, when there is no state.
 */
#include "items_fixture.h"

#include "app_constants.h"
#include "app_context.h"
#include "app_state.h"
#include "storage/csv_storage.h"
#include "storage/data_files.h"
#include "test_support.h"

namespace pno {

namespace {

// Fills the fields that all three item kinds share; a missing key converts to 0 or an empty
// string. When both "monthKey" and "month" are present, "monthKey" wins, and a "month" index
// outside kMonths() gives an empty monthYear.
template <typename T> T fromMap(const QVariantMap& m) {
    T r;
    r.id = m.value(QStringLiteral("id")).toLongLong();
    r.type = m.value(QStringLiteral("type")).toString();
    r.category = m.value(QStringLiteral("category")).toString();
    r.description = m.value(QStringLiteral("description")).toString();
    r.amount = m.value(QStringLiteral("amount")).toDouble();
    // "monthKey" names a month outside the 24 the pages show.
    r.monthYear = m.contains(QStringLiteral("monthKey"))
                      ? m.value(QStringLiteral("monthKey")).toString()
                      : kMonths().value(m.value(QStringLiteral("month")).toInt());
    return r;
}

template <typename T> QVariantList idsOf(const QList<T>& list) {
    QVariantList out;
    // The qint64 ids go out as doubles, which is the number type QML reads.
    for (const T& r : list)
        out.append(double(r.id));
    return out;
}

} // namespace

ItemsFixture::ItemsFixture(QObject* parent) : QObject(parent) {}

void ItemsFixture::addItems(int kind, const QVariantList& items) {
    AppState* s = AppContext::current().state;
    if (!s)
        return;
    // Any kind other than 0 or 1 falls through to expenses, so 5 is treated as 2.
    if (kind == 0) {
        QList<NetWorthItem> list;
        for (const QVariant& v : items) {
            const QVariantMap m = v.toMap();
            NetWorthItem r = fromMap<NetWorthItem>(m);
            // Only net-worth items carry these. The goal is set whenever the key is present, so an
            // empty string there still sets it to "".
            r.isEmergencyFund = m.value(QStringLiteral("isEmergencyFund")).toBool();
            if (m.contains(QStringLiteral("goal")))
                r.goal = m.value(QStringLiteral("goal")).toString();
            list.append(r);
        }
        s->addNwItems(list);
    } else if (kind == 1) {
        QList<IncomeItem> list;
        for (const QVariant& v : items)
            list.append(fromMap<IncomeItem>(v.toMap()));
        s->addIncItems(list);
    } else {
        QList<ExpenseItem> list;
        for (const QVariant& v : items)
            list.append(fromMap<ExpenseItem>(v.toMap()));
        s->addExpItems(list);
    }
}

void ItemsFixture::addGoal(double id, const QString& name) {
    if (AppState* s = AppContext::current().state) {
        Goal g;
        g.id = qint64(id);
        g.name = name;
        // Only the id and the name come from the test; the target of 1000 and the colour are
        // fixed.
        g.target = 1000;
        g.colorValue = 0xFF7E57C2;
        s->addGoal(g);
    }
}

QVariantList ItemsFixture::ids(int kind) const {
    const AppState* s = AppContext::current().state;
    if (!s)
        return {};
    if (kind == 0)
        return idsOf(s->nwItems());
    if (kind == 1)
        return idsOf(s->incItems());
    return idsOf(s->expItems());
}

QString ItemsFixture::monthKey(int index) const {
    return kMonths().value(index);
}

QString ItemsFixture::fileText(int kind) const {
    AppState* s = AppContext::current().state;
    if (!s || !s->storage())
        return {};
    // Reads only after waitForSaves() returns, so saves started by earlier changes are done first.
    s->waitForSaves();
    using datafiles::DataFile;
    const DataFile file = kind == 0   ? DataFile::networth
                          : kind == 1 ? DataFile::income
                                      : DataFile::expense;
    // The path is built from the storage's own folder and suffix, so it names the file of the data
    // set in use.
    return QString::fromUtf8(
        test::readAll(datafiles::filePath(s->storage()->folder(), file, s->storage()->suffix())));
}

} // namespace pno
