#pragma once

// The asset allocation card: the month's asset categories with their actual and planned
// shares, and the planned-share editor (field texts, running total, validation, Save order).
// The dashboard hands it the asset groups after every rebuild; the field texts, the editing
// flag and the messages live here, so they survive rebuilds and month changes.

#include "donut_math.h"
#include "keyed_rows_model.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace pno {

class AppState;

struct AllocationRow {
    QString category;
    QColor color;
    double value = 0;
    QString amountText;  // formatAmount(value)
    QString actualText;  // "60.0%"
    QString plannedText; // "60%"
    QString fieldText;   // the planned-share field
    bool invalid = false;
    double difference = 0;   // actual − planned share of the total, in money
    QString differenceText;  // "+₹12K", "-₹3.5K", "₹0"
    QString differenceExact; // "+₹12,000.50"
    QString amountExact;     // formatAmountExact(value)

    bool operator==(const AllocationRow&) const = default;
};

class AssetAllocationModel : public KeyedSyncListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by DashboardModel")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY totalTextChanged)
    Q_PROPERTY(QString totalExact READ totalExact NOTIFY totalTextChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY editingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(QString runningTotalText READ runningTotalText NOTIFY runningTotalChanged)
    Q_PROPERTY(bool runningTotalOk READ runningTotalOk NOTIFY runningTotalChanged)
public:
    enum Role {
        CategoryRole = Qt::UserRole + 1,
        GroupColorRole,
        AmountTextRole,
        ActualTextRole,
        PlannedTextRole,
        FieldTextRole,
        InvalidRole,
        DifferenceTextRole,
        DifferenceExactRole,
        AmountExactRole,
    };

    explicit AssetAllocationModel(AppState* state, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The month's asset groups (largest first) and their total. Field texts of categories that
    // left are dropped, new categories get one, the others keep theirs.
    void setGroups(const std::vector<charts::DonutChartData>& groups, double total);
    // The planned shares or the currency changed.
    void refreshPlanned();

    [[nodiscard]] int count() const { return static_cast<int>(m_rows.size()); }
    [[nodiscard]] QVariantList entries() const { return m_entries; }
    [[nodiscard]] QString totalText() const;
    [[nodiscard]] QString totalExact() const;
    [[nodiscard]] bool editing() const { return m_editing; }
    [[nodiscard]] QString errorMessage() const { return m_error; }
    [[nodiscard]] double runningTotal() const;
    [[nodiscard]] QString runningTotalText() const;
    [[nodiscard]] bool runningTotalOk() const;
    [[nodiscard]] const QList<AllocationRow>& rows() const { return m_rows; }
    [[nodiscard]] QStringList invalidCategories() const { return m_invalid; }
    // The stored planned share, else the rounded actual share.
    [[nodiscard]] double plannedValue(const QString& category) const;

    Q_INVOKABLE void startEditing();
    // A typed change: un-marks the category and clears the message.
    Q_INVOKABLE void setFieldText(const QString& category, const QString& text);
    // Validates every field; stores one share per category in list order when all are numbers
    // from 0 to 100 that add up to 100. Returns whether it stored.
    Q_INVOKABLE bool save();
    // Restores every field to its category's planned value and leaves edit mode.
    Q_INVOKABLE void cancel();
    // Opens the net-worth list filtered to the category's assets.
    Q_INVOKABLE void openCategory(const QString& category);

    // A field text as a planned share: a finite number from 0 to 100, blanks around ignored.
    [[nodiscard]] static std::optional<double> parseShare(const QString& text);

signals:
    void countChanged();
    void entriesChanged();
    void totalTextChanged();
    void editingChanged();
    void errorMessageChanged();
    void runningTotalChanged();

private:
    [[nodiscard]] double defaultPlanned(double value) const;
    void rebuildRows();
    void setEditing(bool on);
    void setError(const QString& message, const QStringList& invalid);

    QPointer<AppState> m_state;
    std::vector<charts::DonutChartData> m_groups;
    double m_total = 0;
    QHash<QString, QString> m_fieldTexts; // by category
    QStringList m_invalid;                // in list order
    bool m_editing = false;
    QString m_error;
    QVariantList m_entries;
    QList<AllocationRow> m_rows;
    QString m_lastRunningTotal;
};

} // namespace pno
