#pragma once

// QML `SearchModel` (import Pennaro): the search across all months of the three item kinds.
//   query          what was typed; every change searches the prepared index
//   preparing      the index is being made (on a worker thread; seconds at a million items):
//                  a query waits for it, with no results and totalText "Searching…"
//   results        the newest matches first (at most kShownLimit): {month, kind, category,
//                  description, amountText, amountExact, shownMonth}
//   totalText      "12 matches", "1 match", "No matches", or empty without a query
//   sumsText       the matched amounts per kind: "Expenses ₹24K · Income ₹1.2 L"
//   choose(row)    opens the result's month and page with its card open; a month older than
//                  the pages show opens the item's edit form instead (editRequested)
#include "search_index.h"
#include "view_model.h"

#include <QFutureWatcher>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace pno {

class SearchModel : public pno::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY resultsChanged)
    Q_PROPERTY(QVariantList results READ results NOTIFY resultsChanged)
    Q_PROPERTY(int total READ total NOTIFY resultsChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY resultsChanged)
    Q_PROPERTY(QString sumsText READ sumsText NOTIFY resultsChanged)
    Q_PROPERTY(bool preparing READ isPreparing NOTIFY preparingChanged)
public:
    static constexpr qsizetype kShownLimit = 200;

    explicit SearchModel(QObject* parent = nullptr);
    explicit SearchModel(AppState* state, QObject* parent = nullptr);
    ~SearchModel() override;

    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString& query);
    [[nodiscard]] QVariantList results() const { return m_results; }
    [[nodiscard]] int total() const { return static_cast<int>(m_found.total); }
    [[nodiscard]] QString totalText() const;
    [[nodiscard]] QString sumsText() const;
    [[nodiscard]] bool isPreparing() const { return m_building; }

    Q_INVOKABLE void choose(int row);
    // Starts making the index if the items changed since, so the first keystroke finds it
    // made or under way (the panel calls this as it opens).
    Q_INVOKABLE void prepare();

signals:
    void resultsChanged();
    void preparingChanged();
    // The item of a month the pages do not show: its edit form, as ItemForm.openEdit takes it.
    void editRequested(int kind, const QVariantMap& item);

protected:
    void refresh(StateParts parts) override;
    void wentStale(StateParts parts) override;

private:
    using Built = std::shared_ptr<const SearchIndex>;

    void followBuilds();
    void search();
    void startBuild();
    void cancelBuild();
    void forgetIndex();
    void takeBuilt();
    void setBuilding(bool building);

    Built m_index; // null until made, and again once the items change
    bool m_building = false;
    QFutureWatcher<Built> m_build;
    QString m_query;
    SearchResult m_found;
    QVariantList m_results;
};

} // namespace pno
