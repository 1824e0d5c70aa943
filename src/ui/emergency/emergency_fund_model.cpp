/*
 * Builds the emergency-fund page. EmergencyFundModel watches entries, target, expenses, settings
 * and load state, and each refresh recomputes EfFigures from the app state, or from empty lists
 * when there is none. The sorted entries then become EfLogRow rows for EfLogModel. Every text
 * property formats from the stored figures, so all of them follow figuresChanged. setTargetMonths
 * writes to the state, and EfTarget is among the watched parts.
 */
#include "emergency_fund_model.h"

#include "app_constants.h"
#include "app_state.h"
#include "formatters.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pno {

namespace {

constexpr StateParts kWatched{StatePart::EfEntries | StatePart::EfTarget | StatePart::ExpItems |
                              StatePart::Settings | StatePart::Loaded};

} // namespace

// ---- log

EfLogModel::EfLogModel(QObject* parent) : KeyedRowsModel<EfLogRow>(parent) {}

// "entryKey" carries the key that EmergencyFundFormModel::startEdit takes.
QHash<int, QByteArray> EfLogModel::roleNames() const {
    return {{MonthLabelRole, "monthLabel"},
            {NoteRole, "note"},
            {BalanceTextRole, "balanceText"},
            {ContributionTextRole, "contributionText"},
            {LastRole, "last"},
            {KeyRole, "entryKey"},
            {BalanceExactRole, "balanceExact"}};
}

QVariant EfLogModel::roleData(const EfLogRow& row, int role) const {
    switch (role) {
    case MonthLabelRole:
        return row.monthLabel;
    case NoteRole:
        return row.note;
    case BalanceTextRole:
        return row.balanceText;
    case ContributionTextRole:
        return row.contributionText;
    case LastRole:
        return row.last;
    case KeyRole:
        return row.key;
    case BalanceExactRole:
        return row.balanceExact;
    default:
        return {};
    }
}

// ---- page

EmergencyFundModel::EmergencyFundModel(QObject* parent) : ViewModel(kWatched, parent) {
    // Computed at once, so the properties hold figures before the first change arrives.
    refresh(watchedParts());
}

EmergencyFundModel::EmergencyFundModel(AppState* state, QObject* parent)
    : ViewModel(state, kWatched, parent) {
    refresh(watchedParts());
}

void EmergencyFundModel::refresh(StateParts) {
    const AppState* s = state();
    const qint64 stored = s ? s->efTargetMonths() : kDefaultEfTargetMonths;
    // Clamped to the int range, so a huge stored value does not wrap. efFigures still gets the
    // unclamped value.
    m_targetMonths = static_cast<int>(std::clamp<qint64>(stored, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    m_figures = s ? efFigures(s->efEntries(), s->expItems(), stored, kMonths())
                  : efFigures({}, {}, stored, kMonths());

    // One key per entry, in the same order as m_figures.entries.
    const QList<QString> keys = idKeys(m_figures.entries);
    QList<EfLogRow> rows;
    rows.reserve(m_figures.entries.size());
    for (qsizetype i = 0; i < m_figures.entries.size(); ++i) {
        const EFEntry& e = m_figures.entries.at(i);
        EfLogRow r;
        r.key = keys.at(i);
        r.monthLabel = monthLabel(e.monthYear);
        r.note = e.note.value_or(QString());
        r.balanceText = formatAmount(e.balance);
        r.balanceExact = formatAmountExact(e.balance);
        // Zero and negative contributions leave the text empty.
        if (e.contribution > 0)
            r.contributionText = QLatin1Char('+') + formatAmount(e.contribution);
        // Only the final row has no divider below it.
        r.last = i == m_figures.entries.size() - 1;
        rows.append(r);
    }
    m_log.setRows(rows);
    emit figuresChanged();
}

QString EmergencyFundModel::balanceText() const {
    return formatAmount(m_figures.currentBalance);
}

QString EmergencyFundModel::balanceExact() const {
    return formatAmountExact(m_figures.currentBalance);
}

QString EmergencyFundModel::targetAmountExact() const {
    return formatAmountExact(m_figures.targetAmount);
}

QString EmergencyFundModel::targetLabel() const {
    return QStringLiteral("Target (%1m)").arg(m_targetMonths);
}

QString EmergencyFundModel::targetAmountText() const {
    return formatAmount(m_figures.targetAmount);
}

QString EmergencyFundModel::monthsCoveredText() const {
    // One decimal place: 2.46 months shows as "2.5".
    return QString::number(m_figures.monthsCovered, 'f', 1);
}

int EmergencyFundModel::sliderMonths() const {
    // A stored 18 puts the slider at 12, while targetMonthsText still reads "18 months".
    return std::clamp(m_targetMonths, kMinMonths, kMaxMonths);
}

QString EmergencyFundModel::targetMonthsText() const {
    return QString::number(m_targetMonths) + QStringLiteral(" months");
}

QString EmergencyFundModel::progressText() const {
    // A progress of 0.456 becomes "46%".
    return QString::number(static_cast<int>(std::round(m_figures.progress * 100))) +
           QLatin1Char('%');
}

QString EmergencyFundModel::averageText() const {
    return QStringLiteral("Avg monthly expense: ") + formatAmount(m_figures.averageExpense);
}

QString EmergencyFundModel::shortfallText() const {
    return m_figures.shortfall ? formatAmount(*m_figures.shortfall) : QString();
}

QVariantList EmergencyFundModel::chartSeries() const {
    QVariantList values;
    for (double v : m_figures.chartValues)
        values.append(v);
    // A single series, the balance, drawn in the neutral colour.
    return {QVariantMap{{QStringLiteral("label"), QStringLiteral("Balance")},
                        {QStringLiteral("color"), QColor::fromRgba(kColorNeutral)},
                        {QStringLiteral("values"), values}}};
}

void EmergencyFundModel::setTargetMonths(int months) {
    AppState* s = state();
    // An equal value writes nothing.
    if (!s || months == s->efTargetMonths())
        return;
    s->setEfTargetMonths(months);
}

} // namespace pno
