#pragma once

#include "item_view.h"
#include "transaction_list_model.h"
#include "view_model.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <utility>

namespace pno {

// Everything an item page shows for the selected month: the cards (items), the type tiles,
// the filter chips and their selections, the tag chips of the net-worth page, the count and
// total. Months and category names come from the state's item index, so stepping the month
// or toggling a chip touches only that month's items, and a change to another month's items
// leaves the cards as they are.
//
// QML sets pageKey ("networth", "income", "expense") once. A screen may be made ahead and
// kept hidden (paused): what the state hands to the page as it is opened (a pending filter,
// a search result's card) is taken only while the page is in view, so a hidden model neither
// takes it early from the page that is shown nor misses it: it takes it as it is resumed.
class TransactionScreenModel : public pno::ViewModel, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY pageKeyChanged)
    Q_PROPERTY(int kind READ kind WRITE setKind NOTIFY pageKeyChanged)
    Q_PROPERTY(QStringList typeOptions READ typeOptions NOTIFY pageKeyChanged)
    Q_PROPERTY(QVariantList typeOptionColors READ typeOptionColors NOTIFY changed)
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY changed)
    Q_PROPERTY(QStringList categories READ categories NOTIFY changed)
    Q_PROPERTY(QStringList selectedTypes READ selectedTypes NOTIFY changed)
    Q_PROPERTY(QStringList selectedCategories READ selectedCategories NOTIFY changed)
    Q_PROPERTY(bool efOnly READ efOnly NOTIFY changed)
    Q_PROPERTY(QStringList tagGoalIds READ tagGoalIds NOTIFY changed)
    Q_PROPERTY(QStringList tagGoalNames READ tagGoalNames NOTIFY changed)
    Q_PROPERTY(QVariantList tagGoalColors READ tagGoalColors NOTIFY changed)
    Q_PROPERTY(QStringList selectedGoalIds READ selectedGoalIds NOTIFY changed)
    Q_PROPERTY(bool canClearTags READ canClearTags NOTIFY changed)
    Q_PROPERTY(QVariantList typeTiles READ typeTiles NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QString totalExact READ totalExact NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY pageKeyChanged)
    Q_PROPERTY(pno::TransactionListModel* items READ items CONSTANT)
public:
    explicit TransactionScreenModel(QObject* parent = nullptr);
    TransactionScreenModel(AppState* state, const QString& pageKey, QObject* parent = nullptr);

    [[nodiscard]] QString pageKey() const;
    void setPageKey(const QString& key);
    // The page by its TransactionType, as the frame hands it to the screen.
    void setKind(int kind);
    [[nodiscard]] int kind() const { return m_kind ? static_cast<int>(*m_kind) : -1; }
    [[nodiscard]] QStringList typeOptions() const;
    [[nodiscard]] QVariantList typeOptionColors() const;
    [[nodiscard]] QColor accentColor() const;
    [[nodiscard]] QStringList categories() const { return m_categories; }
    [[nodiscard]] QStringList selectedTypes() const { return m_selectedTypes; }
    [[nodiscard]] QStringList selectedCategories() const { return m_selectedCategories; }
    [[nodiscard]] bool efOnly() const { return m_efOnly; }
    [[nodiscard]] QStringList tagGoalIds() const;
    [[nodiscard]] QStringList tagGoalNames() const;
    [[nodiscard]] QVariantList tagGoalColors() const;
    [[nodiscard]] QStringList selectedGoalIds() const;
    [[nodiscard]] bool canClearTags() const { return m_efOnly || !m_selectedGoalIds.isEmpty(); }
    [[nodiscard]] QVariantList typeTiles() const;
    [[nodiscard]] int count() const { return static_cast<int>(m_list.items().size()); }
    [[nodiscard]] QString countText() const;
    [[nodiscard]] QString totalText() const;
    [[nodiscard]] QString totalExact() const;
    [[nodiscard]] double total() const { return m_total; }
    [[nodiscard]] QString emptyText() const;
    [[nodiscard]] TransactionListModel* items() { return &m_list; }
    [[nodiscard]] const QList<ItemView>& monthItems() const { return m_month; }
    [[nodiscard]] const QList<Goal>& tagGoals() const { return m_tagGoals; }

    Q_INVOKABLE void toggleType(const QString& type);
    Q_INVOKABLE void toggleCategory(const QString& category);
    Q_INVOKABLE void clearFilters();
    Q_INVOKABLE void toggleGoal(const QString& goalId);
    Q_INVOKABLE void toggleEf();
    Q_INVOKABLE void clearTags();

    Q_INVOKABLE void toggleCard(qint64 id) { m_list.toggleCard(id); }
    Q_INVOKABLE void askDelete(qint64 id) { m_list.askDelete(id); }
    Q_INVOKABLE void cancelDelete(qint64 id) { m_list.cancelDelete(id); }
    // Deletes every stored item of the page's kind with this id.
    Q_INVOKABLE void deleteItem(qint64 id);
    // The row of a listed item, or -1.
    Q_INVOKABLE int rowOfItem(qint64 id) const { return m_list.rowOf(id); }
    // The item map of a listed item, for the form; empty when it is not listed.
    Q_INVOKABLE QVariantMap itemMap(qint64 id) const;

    void classBegin() override;
    void componentComplete() override;

signals:
    void pageKeyChanged();
    void changed();
    // A card was opened for a search result: the page scrolls it into view.
    void cardOpened(qint64 id);

protected:
    void refresh(StateParts parts) override;
    void resumed(StateParts stale) override;

private:
    // Not paused, and the state's page is this one.
    [[nodiscard]] bool inView() const;
    [[nodiscard]] QStringList categoryNames() const;
    [[nodiscard]] quint64 monthVersion() const; // of the selected month
    // Calls f(records, positions of the month's records, record-to-card) for the page's kind.
    template <typename F> auto withMonthRecords(const QString& month, F f) const;
    void rebuildMonth();
    // The month's version moved: only the cards of records that changed are made anew.
    void patchMonth();
    void collectTagGoals();
    [[nodiscard]] bool unfiltered() const;
    void applyFilters();
    // True when a filter was taken: the selection changed.
    bool takePendingFilter();
    // Opens the card a search result asked for, once this page lists it.
    void takeCardRequest();

    std::optional<TransactionType> m_kind;
    QStringList m_categories;
    // The month m_month was built for, and that month's version then.
    std::optional<std::pair<QString, quint64>> m_builtMonth;
    QList<ItemView> m_month;
    QList<Goal> m_tagGoals;
    QStringList m_selectedTypes;
    QStringList m_selectedCategories;
    QList<qint64> m_selectedGoalIds;
    bool m_efOnly = false;
    double m_total = 0;
    // False while QML sets the properties: the month is read once they are all set.
    bool m_complete = true;
    // Catching up as the page is shown: the cards' rows are written over, not reset.
    bool m_inPlace = false;
    TransactionListModel m_list;
};

} // namespace pno
