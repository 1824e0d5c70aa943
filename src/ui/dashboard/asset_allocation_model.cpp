/*
 * Backs the asset allocation card. setGroups stores the month's groups and total, keeps one field
 * text per category in m_fieldTexts, and calls rebuildRows. rebuildRows recomputes every
 * AllocationRow and syncs it into the view by category, so an edited field's delegate survives.
 * While editing, setFieldText updates a text and the running total. save either marks the bad
 * fields and sets a message, or writes every share to AppState. cancel resets the texts to the
 * planned values. A category's planned value is the stored share when AppState has one, otherwise
 * its rounded actual share.
 */
#include "asset_allocation_model.h"

#include "app_state.h"
#include "dashboard_figures.h"
#include "figures.h"
#include "formatters.h"

#include <cmath>

namespace pno {

namespace {

// This is the distance from 100 still treated as 100, so float error in sums like 33.33 + 33.34 +
// 33.33 does not refuse a valid plan.
constexpr double kSumTolerance = 0.01;

const QString kListMessage = QStringLiteral("Enter a number from 0-100 for ");
const QString kSumMessage = QStringLiteral("Planned % must add up to 100% \u2014 currently ");

// A sum of typed shares: whole when it is, otherwise with up to two decimals, so a refused
// 33.33 + 33.33 + 33.33 reads 99.99, not a rounded 100.
QString sumText(double value) {
    // A non-finite sum shows as "0", the same as wholeText shows it.
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Example: 99.99 gives cents 9999, and fmod is 99, so the text is "99.99". For 100.004, cents
    // rounds to 10000, so the text is the whole "100".
    const double cents = std::round(value * 100);
    if (std::fmod(cents, 100) == 0)
        return dashboard::wholeText(value);
    QString text = QString::number(cents / 100, 'f', 2);
    // At most one zero can trail, since a multiple of 100 cents took the branch above: 99.5 prints
    // "99.50" and becomes "99.5".
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

} // namespace

AssetAllocationModel::AssetAllocationModel(AppState* state, QObject* parent)
    : KeyedSyncListModel(parent), m_state(state) {}

int AssetAllocationModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant AssetAllocationModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const AllocationRow& row = m_rows.at(index.row());
    switch (role) {
    case CategoryRole:
        return row.category;
    case GroupColorRole:
        return row.color;
    case AmountTextRole:
        return row.amountText;
    case ActualTextRole:
        return row.actualText;
    case PlannedTextRole:
        return row.plannedText;
    case FieldTextRole:
        return row.fieldText;
    case InvalidRole:
        return row.invalid;
    case DifferenceTextRole:
        return row.differenceText;
    case DifferenceExactRole:
        return row.differenceExact;
    case AmountExactRole:
        return row.amountExact;
    default:
        return {};
    }
}

QHash<int, QByteArray> AssetAllocationModel::roleNames() const {
    return {{CategoryRole, "category"},
            {GroupColorRole, "groupColor"},
            {AmountTextRole, "amountText"},
            {ActualTextRole, "actualText"},
            {PlannedTextRole, "plannedText"},
            {FieldTextRole, "fieldText"},
            {InvalidRole, "invalid"},
            {DifferenceTextRole, "differenceText"},
            {DifferenceExactRole, "differenceExact"},
            {AmountExactRole, "amountExact"}};
}

std::optional<double> AssetAllocationModel::parseShare(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < 0 || v > 100)
        return std::nullopt;
    return v;
}

// For a value of 600 in a total of 1000, the share is 60. A total of 0 or less gives 0 instead of
// dividing.
double AssetAllocationModel::defaultPlanned(double value) const {
    return m_total > 0 ? std::round(value / m_total * 100) : 0;
}

// A share stored in AppState comes first. Without it, the group with this label supplies its
// rounded actual share. A label not among the groups gives 0.
double AssetAllocationModel::plannedValue(const QString& category) const {
    if (m_state) {
        if (const std::optional<double> stored = m_state->plannedPct().value(category))
            return *stored;
    }
    for (const charts::DonutChartData& g : m_groups) {
        if (g.label == category)
            return defaultPlanned(g.value);
    }
    return 0;
}

// The field texts are rebuilt from the new groups: a category still present keeps its typed text,
// and a new one starts from its planned value. Texts of categories that left are dropped because
// they are not copied over.
void AssetAllocationModel::setGroups(const std::vector<charts::DonutChartData>& groups,
                                     double total) {
    m_groups = groups;
    m_total = total;
    QHash<QString, QString> texts;
    for (const charts::DonutChartData& g : m_groups) {
        const auto it = m_fieldTexts.constFind(g.label);
        texts.insert(g.label, it != m_fieldTexts.constEnd()
                                  ? *it
                                  : dashboard::wholeText(plannedValue(g.label)));
    }
    m_fieldTexts = texts;
    // entriesChanged fires only when the group list really differs, so the donut does not redraw
    // for an identical month.
    const QVariantList entries = dashboard::groupsToVariant(m_groups);
    if (entries != m_entries) {
        m_entries = entries;
        emit entriesChanged();
    }
    rebuildRows();
    emit totalTextChanged(); // also when only the currency changed
}

void AssetAllocationModel::refreshPlanned() {
    rebuildRows();
}

// Every row is recomputed in full. syncRows then matches rows by category, so only rows with a
// changed field get dataChanged, and the others keep their delegates.
void AssetAllocationModel::rebuildRows() {
    QList<AllocationRow> next;
    next.reserve(static_cast<qsizetype>(m_groups.size()));
    for (const charts::DonutChartData& g : m_groups) {
        AllocationRow row;
        row.category = g.label;
        row.color = QColor::fromRgba(g.color);
        row.value = g.value;
        row.amountText = formatAmount(g.value);
        row.actualText = charts::shareText(g.value, m_total);
        row.plannedText = dashboard::wholeText(plannedValue(g.label)) + QLatin1Char('%');
        row.fieldText = m_fieldTexts.value(g.label);
        row.invalid = m_invalid.contains(g.label);
        // This is the money gap between the actual and planned share of the total. The texts below
        // format it with a sign.
        row.difference = figures::allocationDifference(g.value, plannedValue(g.label), m_total);
        row.differenceText = figures::signedAmount(row.difference);
        row.differenceExact = figures::signedAmountExact(row.difference);
        row.amountExact = formatAmountExact(g.value);
        next.append(row);
    }
    // The count is taken before the sync so that countChanged fires only when rows were really
    // added or removed.
    const int before = count();
    syncRows(m_rows, next, [](const AllocationRow& r) { return r.category; });
    if (count() != before)
        emit countChanged();
    // runningTotalChanged drives both runningTotalText and runningTotalOk. It is emitted only when
    // the shown text differs from the last one emitted.
    const QString running = runningTotalText();
    if (running != m_lastRunningTotal) {
        m_lastRunningTotal = running;
        emit runningTotalChanged();
    }
}

QString AssetAllocationModel::totalText() const {
    return formatAmount(m_total);
}

QString AssetAllocationModel::totalExact() const {
    return formatAmountExact(m_total);
}

// Unlike save(), an out-of-range field still counts, and an unreadable one counts as nothing. For
// example, "150", "abc" and "50" add up to 200.
double AssetAllocationModel::runningTotal() const {
    double sum = 0;
    for (const charts::DonutChartData& g : m_groups) {
        const auto it = m_fieldTexts.constFind(g.label);
        if (it == m_fieldTexts.constEnd())
            continue;
        bool ok = false;
        const double v = it->trimmed().toDouble(&ok);
        if (ok && std::isfinite(v))
            sum += v;
    }
    return sum;
}

QString AssetAllocationModel::runningTotalText() const {
    return QStringLiteral("Total: ") + sumText(runningTotal()) + QLatin1Char('%');
}

// The test is strict, so a sum exactly kSumTolerance away from 100 is not ok.
bool AssetAllocationModel::runningTotalOk() const {
    return std::abs(runningTotal() - 100) < kSumTolerance;
}

void AssetAllocationModel::setEditing(bool on) {
    if (m_editing == on)
        return;
    m_editing = on;
    emit editingChanged();
}

// The invalid list is always replaced, but errorMessageChanged fires only on a new message.
// Callers follow with rebuildRows so that InvalidRole reflects the list.
void AssetAllocationModel::setError(const QString& message, const QStringList& invalid) {
    const bool messageChanged = message != m_error;
    m_error = message;
    m_invalid = invalid;
    if (messageChanged)
        emit errorMessageChanged();
}

void AssetAllocationModel::startEditing() {
    setEditing(true);
}

// Only categories given by setGroups have a text, so a name not among them is ignored.
void AssetAllocationModel::setFieldText(const QString& category, const QString& text) {
    if (!m_fieldTexts.contains(category))
        return;
    m_fieldTexts.insert(category, text);
    // Only this field loses its mark. Other fields stay marked, even though the message is
    // cleared.
    QStringList invalid = m_invalid;
    invalid.removeAll(category);
    setError(QString(), invalid);
    rebuildRows();
}

// Validation finishes before anything is stored, so a refused Save leaves AppState untouched.
bool AssetAllocationModel::save() {
    QStringList invalid;
    QList<std::pair<QString, double>> values;
    double sum = 0;
    for (const charts::DonutChartData& g : m_groups) {
        const auto it = m_fieldTexts.constFind(g.label);
        if (it == m_fieldTexts.constEnd())
            continue;
        if (const std::optional<double> v = parseShare(*it)) {
            sum += *v;
            values.append({g.label, *v});
        } else {
            invalid.append(g.label);
        }
    }
    // Unreadable fields are reported before the sum, in group order, for example "Enter a number
    // from 0-100 for Gold, Cash.". The sum is checked only when every field parses.
    if (!invalid.isEmpty()) {
        setError(kListMessage + invalid.join(QStringLiteral(", ")) + QLatin1Char('.'), invalid);
        rebuildRows();
        return false;
    }
    // Fields of 60 and 30 give the message "…currently 90%." and no field is marked.
    if (std::abs(sum - 100) > kSumTolerance) {
        setError(kSumMessage + sumText(sum) + QStringLiteral("%."), {});
        rebuildRows();
        return false;
    }
    // Each call notifies and saves; the list was taken before the first one.
    for (const auto& [category, value] : values) {
        if (m_state)
            m_state->setAssetPlannedPct(category, value);
    }
    // Rows are rebuilt after storing, so plannedText now reads the shares just saved to AppState.
    setEditing(false);
    setError(QString(), {});
    rebuildRows();
    return true;
}

// Only categories that have a field are reset, each to its stored share or its rounded actual
// share.
void AssetAllocationModel::cancel() {
    for (const charts::DonutChartData& g : m_groups) {
        if (m_fieldTexts.contains(g.label))
            m_fieldTexts.insert(g.label, dashboard::wholeText(plannedValue(g.label)));
    }
    setEditing(false);
    setError(QString(), {});
    rebuildRows();
}

// Without a state, nothing opens.
void AssetAllocationModel::openCategory(const QString& category) {
    if (m_state)
        m_state->goToNetWorthFiltered(category, QStringLiteral("Asset"));
}

} // namespace pno
