#pragma once

#include "ef_figures.h"
#include "keyed_rows_model.h"
#include "view_model.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pno {

// One row of the monthly log.
struct EfLogRow {
    QString key;
    QString monthLabel;       // "April 2026"
    QString note;             // empty when absent
    QString balanceText;      // formatted
    QString balanceExact;     // to the cent, for the tooltip and screen readers
    QString contributionText; // "+₹5K", or empty unless the contribution is above 0
    bool last = false;        // no divider below it

    bool operator==(const EfLogRow&) const = default;
};

class EfLogModel : public KeyedRowsModel<EfLogRow> {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role {
        MonthLabelRole = Qt::UserRole + 1,
        NoteRole,
        BalanceTextRole,
        ContributionTextRole,
        LastRole,
        KeyRole, // the entry, for EmergencyFundFormModel::startEdit
        BalanceExactRole,
    };

    explicit EfLogModel(QObject* parent = nullptr);
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

protected:
    [[nodiscard]] QVariant roleData(const EfLogRow& row, int role) const override;
};

// The emergency-fund page: status figures, target months, balance history and the log.
class EmergencyFundModel : public pno::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pno::EfLogModel* log READ log CONSTANT)
    Q_PROPERTY(QString balanceText READ balanceText NOTIFY figuresChanged)
    Q_PROPERTY(QString balanceExact READ balanceExact NOTIFY figuresChanged)
    Q_PROPERTY(QString targetLabel READ targetLabel NOTIFY figuresChanged)
    Q_PROPERTY(QString targetAmountText READ targetAmountText NOTIFY figuresChanged)
    Q_PROPERTY(QString targetAmountExact READ targetAmountExact NOTIFY figuresChanged)
    Q_PROPERTY(QString monthsCoveredText READ monthsCoveredText NOTIFY figuresChanged)
    Q_PROPERTY(double ringFill READ ringFill NOTIFY figuresChanged)
    Q_PROPERTY(QColor statusColor READ statusColor NOTIFY figuresChanged)
    Q_PROPERTY(int targetMonths READ targetMonths NOTIFY figuresChanged)
    // The slider's position: the target months kept within its 3..12 range.
    Q_PROPERTY(int sliderMonths READ sliderMonths NOTIFY figuresChanged)
    Q_PROPERTY(QString targetMonthsText READ targetMonthsText NOTIFY figuresChanged)
    Q_PROPERTY(double progress READ progress NOTIFY figuresChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY figuresChanged)
    Q_PROPERTY(QString averageText READ averageText NOTIFY figuresChanged)
    // The amount still needed, or empty when the balance reaches the target.
    Q_PROPERTY(QString shortfallText READ shortfallText NOTIFY figuresChanged)
    Q_PROPERTY(bool showChart READ showChart NOTIFY figuresChanged)
    Q_PROPERTY(QStringList chartMonths READ chartMonths NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList chartSeries READ chartSeries NOTIFY figuresChanged)
public:
    explicit EmergencyFundModel(QObject* parent = nullptr);
    EmergencyFundModel(AppState* state, QObject* parent);

    [[nodiscard]] EfLogModel* log() { return &m_log; }
    [[nodiscard]] const EfFigures& figures() const { return m_figures; }
    [[nodiscard]] QString balanceText() const;
    [[nodiscard]] QString balanceExact() const;
    [[nodiscard]] QString targetLabel() const;
    [[nodiscard]] QString targetAmountText() const;
    [[nodiscard]] QString targetAmountExact() const;
    [[nodiscard]] QString monthsCoveredText() const;
    [[nodiscard]] double ringFill() const { return m_figures.ringFill; }
    [[nodiscard]] QColor statusColor() const { return QColor::fromRgba(m_figures.statusColor); }
    [[nodiscard]] int targetMonths() const { return m_targetMonths; }
    [[nodiscard]] int sliderMonths() const;
    [[nodiscard]] QString targetMonthsText() const;
    [[nodiscard]] double progress() const { return m_figures.progress; }
    [[nodiscard]] QString progressText() const;
    [[nodiscard]] QString averageText() const;
    [[nodiscard]] QString shortfallText() const;
    [[nodiscard]] bool showChart() const { return m_figures.chartEntryCount >= 2; }
    [[nodiscard]] QStringList chartMonths() const { return m_figures.chartMonths; }
    [[nodiscard]] QVariantList chartSeries() const;

    // Stores the target months when the whole number differs from the stored one.
    Q_INVOKABLE void setTargetMonths(int months);

    static constexpr int kMinMonths = 3;
    static constexpr int kMaxMonths = 12;

signals:
    void figuresChanged();

protected:
    void refresh(StateParts parts) override;

private:
    EfLogModel m_log;
    EfFigures m_figures;
    int m_targetMonths = 0;
};

} // namespace pno
