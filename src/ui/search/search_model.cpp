#include "search_model.h"

#include "card_request.h"
#include "item_kinds.h"
#include "item_view.h"

#include "app_constants.h"
#include "app_state.h"
#include "formatters.h"
#include "pages.h"
#include "storage/memory_pages.h"

#include <QPromise>
#include <QThreadPool>

#include <array>

namespace pno {

namespace {

constexpr StateParts kWatched{kItemParts | StatePart::Goals | StatePart::Settings |
                              StatePart::Loaded};

const std::array<QString, 3> kKindNames = {QStringLiteral("Net worth"), QStringLiteral("Income"),
                                           QStringLiteral("Expense")};
const std::array<QString, 3> kKindTotals = {QStringLiteral("Net worth"), QStringLiteral("Income"),
                                            QStringLiteral("Expenses")};

struct Found {
    ItemView view;
    TransactionType kind;
};

Found lookUp(const AppState& s, const SearchRef& ref, const GoalResolver& goals) {
    switch (ref.kind) {
    case TransactionType::NetWorth:
        return {toView(s.nwItems().at(ref.index), goals), ref.kind};
    case TransactionType::Income:
        return {toView(s.incItems().at(ref.index)), ref.kind};
    case TransactionType::Expense:
        break;
    }
    return {toView(s.expItems().at(ref.index)), TransactionType::Expense};
}

} // namespace

SearchModel::SearchModel(QObject* parent) : ViewModel(kWatched, parent) {
    followBuilds();
}

SearchModel::SearchModel(AppState* state, QObject* parent) : ViewModel(state, kWatched, parent) {
    followBuilds();
}

// A build left running stops at its next check and lets go of its lists.
SearchModel::~SearchModel() {
    m_build.cancel();
}

void SearchModel::followBuilds() {
    connect(&m_build, &QFutureWatcherBase::finished, this, &SearchModel::takeBuilt);
    // Hidden, the model gives up a build: while it ran, the next change to the items would
    // copy a whole list on the interface thread, since the build shares it.
    connect(this, &ViewModel::pausedChanged, this, [this] {
        if (isPaused())
            cancelBuild();
    });
}

// An index the items have left behind is of no use, and tens of megabytes at a million items:
// hidden, the model lets go of it at once rather than when shown again.
void SearchModel::wentStale(StateParts parts) {
    if (parts.testAnyFlags(kItemParts | StatePart::Loaded))
        forgetIndex();
}

void SearchModel::forgetIndex() {
    cancelBuild();
    m_index.reset();
    // The hits name positions in the lists as they were: none may be chosen now.
    m_found = {};
    m_results.clear();
}

void SearchModel::refresh(StateParts parts) {
    if (parts.testAnyFlags(kItemParts | StatePart::Loaded)) {
        forgetIndex();
        startBuild();
        emit resultsChanged();
        return;
    }
    if (!m_query.trimmed().isEmpty())
        search();
}

void SearchModel::setQuery(const QString& query) {
    if (query == m_query)
        return;
    m_query = query;
    search();
}

void SearchModel::prepare() {
    if (!m_index && !m_building)
        startBuild();
}

void SearchModel::startBuild() {
    const AppState* s = state();
    if (!s)
        return;
    // At a million items the build takes seconds: it runs on a worker thread, on copies of
    // the lists that share their items until the state changes them.
    auto promise = std::make_shared<QPromise<Built>>();
    m_build.setFuture(promise->future());
    setBuilding(true);
    QThreadPool::globalInstance()->start(
        [promise, nw = s->nwItems(), inc = s->incItems(), exp = s->expItems()] {
            promise->start();
            auto index = std::make_shared<SearchIndex>();
            if (index->build(nw, inc, exp, [&promise] { return promise->isCanceled(); }))
                promise->addResult(Built(std::move(index)));
            promise->finish();
            // The build's sorting table, tens of megabytes at a million items, was freed in
            // this thread's own heap, which keeps its pages unless asked.
            releaseFreedPages();
        });
}

void SearchModel::cancelBuild() {
    if (!m_building)
        return;
    m_build.cancel();
    m_build.setFuture(QFuture<Built>());
    setBuilding(false);
}

void SearchModel::setBuilding(bool building) {
    if (building == m_building)
        return;
    m_building = building;
    emit preparingChanged();
}

void SearchModel::takeBuilt() {
    const QFuture<Built> done = m_build.future();
    if (!m_building || done.isCanceled() || done.resultCount() == 0)
        return;
    setBuilding(false);
    m_index = done.result();
    // The future holds the index too: only the model should.
    m_build.setFuture(QFuture<Built>());
    search();
}

void SearchModel::search() {
    const AppState* s = state();
    m_found = {};
    m_results.clear();
    if (s && !m_query.trimmed().isEmpty()) {
        // A query typed while the index is made waits for it: takeBuilt searches again.
        if (!m_index)
            prepare();
        else
            m_found = m_index->find(m_query, kShownLimit);
    }
    if (s && !m_found.hits.empty()) {
        const QStringList& shown = kMonths();
        const GoalResolver goals(s->goals());
        for (const SearchRef& ref : m_found.hits) {
            const Found f = lookUp(*s, ref, goals);
            m_results.append(
                QVariantMap{{QStringLiteral("month"), monthLabel(f.view.monthYear)},
                            {QStringLiteral("kind"), kKindNames[static_cast<size_t>(f.kind)]},
                            {QStringLiteral("category"), f.view.category.text()},
                            {QStringLiteral("description"), f.view.description.text()},
                            {QStringLiteral("amountText"), formatAmount(f.view.amount)},
                            {QStringLiteral("amountExact"), formatAmountExact(f.view.amount)},
                            {QStringLiteral("shownMonth"), shown.contains(f.view.monthYear)}});
        }
    }
    emit resultsChanged();
}

QString SearchModel::totalText() const {
    if (m_query.trimmed().isEmpty())
        return {};
    if (!m_index)
        return QStringLiteral("Searching\u2026");
    if (m_found.total == 0)
        return QStringLiteral("No matches");
    const QString count = m_found.total == 1 ? QStringLiteral("1 match")
                                             : QStringLiteral("%1 matches").arg(m_found.total);
    if (m_found.total > static_cast<qsizetype>(m_found.hits.size()))
        return count + QStringLiteral(", the newest %1 shown").arg(m_found.hits.size());
    return count;
}

QString SearchModel::sumsText() const {
    QStringList parts;
    // Expenses first: what a search is most often after.
    for (const auto kind :
         {TransactionType::Expense, TransactionType::Income, TransactionType::NetWorth}) {
        const auto k = static_cast<size_t>(kind);
        if (m_found.count[k] > 0)
            parts.append(kKindTotals[k] + QLatin1Char(' ') + formatAmount(m_found.sum[k]));
    }
    return parts.join(QStringLiteral(" \u00B7 "));
}

void SearchModel::choose(int row) {
    AppState* s = state();
    if (!s || row < 0 || row >= static_cast<int>(m_found.hits.size()))
        return;
    const SearchRef ref = m_found.hits[static_cast<size_t>(row)];
    const Found f = lookUp(*s, ref, GoalResolver(s->goals()));
    const qsizetype month = kMonths().indexOf(f.view.monthYear);
    if (month < 0) {
        emit editRequested(static_cast<int>(f.kind), toItemMap(f.view));
        return;
    }
    s->setMonthIdx(static_cast<int>(month));
    s->setPage(pageKey(itemPage(f.kind)));
    // Last, so that the page of that kind, shown by now or made later, takes it.
    CardRequest::instance().request(f.kind, f.view.id);
}

} // namespace pno
