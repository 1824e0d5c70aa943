#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include "optional_text.h"
#include "shared_text.h"

#include <optional>
#include <utility>

namespace pno {

// Records are plain values: built whole, never changed in place. A changed record
// is a new one that replaces the old by id. Equality is field by field; amounts compare as
// doubles do (NaN never equal, -0 equal to 0).

struct ExpenseItem {
    qint64 id = 0;
    SharedText type;
    SharedText category;
    SharedText description;
    double amount = 0;
    SharedText monthYear;

    bool operator==(const ExpenseItem&) const = default;
};

struct IncomeItem {
    qint64 id = 0;
    SharedText type;
    SharedText category;
    SharedText description;
    double amount = 0;
    SharedText monthYear;

    bool operator==(const IncomeItem&) const = default;
};

struct NetWorthItem {
    qint64 id = 0;
    SharedText type;
    SharedText category;
    SharedText description;
    double amount = 0;
    SharedText monthYear;
    bool isEmergencyFund = false;
    OptionalText goal;

    [[nodiscard]] NetWorthItem copyWith(OptionalText newGoal) const {
        NetWorthItem c = *this;
        c.goal = std::move(newGoal);
        return c;
    }

    bool operator==(const NetWorthItem&) const = default;
};

struct Goal {
    qint64 id = 0;
    QString name;
    double target = 0;
    double current = 0;
    std::optional<QString> deadline;
    std::optional<QString> description;
    quint32 colorValue = 0;

    [[nodiscard]] Goal copyWith(double newCurrent) const {
        Goal c = *this;
        c.current = newCurrent;
        return c;
    }

    bool operator==(const Goal&) const = default;
};

struct EFEntry {
    qint64 id = 0;
    QString monthYear;
    double balance = 0;
    double contribution = 0;
    std::optional<QString> note;

    bool operator==(const EFEntry&) const = default;
};

struct Account {
    qint64 id = 0;
    QString name;
    std::optional<double> balance;
    std::optional<QString> note;
    std::optional<QString> startDate;
    std::optional<QString> stopDate;
    std::optional<double> interestRate;
    std::optional<QString> comments;
    std::optional<QString> nominee;

    bool operator==(const Account&) const = default;
};

struct TransferRule {
    qint64 id = 0;
    qint64 fromAccountId = 0;
    qint64 toAccountId = 0;
    double amount = 0;
    qint64 dayOfMonth = 0;
    std::optional<QString> note;

    bool operator==(const TransferRule&) const = default;
};

inline constexpr quint32 kDefaultAccentColor = 0xFF546E7A;
inline constexpr qint64 kDefaultEfTargetMonths = 6;
inline const QString kDefaultCurrency = QStringLiteral("INR");

struct AppTweaks {
    quint32 accentColor = kDefaultAccentColor;
    QString currency = kDefaultCurrency;

    [[nodiscard]] AppTweaks copyWith(std::optional<quint32> newAccent,
                                     std::optional<QString> newCurrency = std::nullopt) const {
        AppTweaks c = *this;
        if (newAccent)
            c.accentColor = *newAccent;
        if (newCurrency)
            c.currency = std::move(*newCurrency);
        return c;
    }

    bool operator==(const AppTweaks&) const = default;
};

// A map from asset category to planned percentage that keeps the order in which
// categories were first added: the planned file lists them in that order.
class PlannedPct {
public:
    using Entry = std::pair<QString, double>;

    void set(const QString& category, double pct);
    [[nodiscard]] std::optional<double> value(const QString& category) const;
    [[nodiscard]] bool contains(const QString& category) const { return indexOf(category) >= 0; }
    [[nodiscard]] const QList<Entry>& entries() const { return m_entries; }
    [[nodiscard]] qsizetype size() const { return m_entries.size(); }
    [[nodiscard]] bool isEmpty() const { return m_entries.isEmpty(); }

    bool operator==(const PlannedPct&) const = default;

private:
    [[nodiscard]] qsizetype indexOf(const QString& category) const;
    QList<Entry> m_entries;
};

// What a spreadsheet user added to a data file that this program does not read, kept as
// written so a save gives it back: a first line "sep=," and columns after the known ones.
// Extra bytes start with the separator before the first extra cell and end before the line
// end; rows are found by their key (the id as written by the writer, or a settings or
// planned key), and a row that was not in the file gets `width` empty cells.
struct ExtraColumns {
    QByteArray separatorLine; // "sep=,\r\n" as written, or empty
    QByteArray header;
    qsizetype width = 0; // extra cells in the header row
    QHash<QString, QByteArray> rows;

    bool operator==(const ExtraColumns&) const = default;
};

struct StorageData {
    QList<NetWorthItem> nwItems;
    QList<IncomeItem> incItems;
    QList<ExpenseItem> expItems;
    QList<Goal> goals;
    QList<EFEntry> efEntries;
    qint64 efTargetMonths = kDefaultEfTargetMonths;
    AppTweaks tweaks;
    PlannedPct plannedPct;
    QList<Account> accounts;
    QList<TransferRule> transferRules;
    // By file base name ("expense"); only files that had any.
    QHash<QString, ExtraColumns> extras;

    bool operator==(const StorageData&) const = default;
};

namespace transaction_type {
Q_NAMESPACE
// Declaration order matters: some screens choose by position (0 net worth, 1 income, 2 expense).
// QML sees it as `TransactionType` (TransactionType.NetWorth, ...).
enum class TransactionType { NetWorth, Income, Expense };
Q_ENUM_NS(TransactionType)
} // namespace transaction_type
using transaction_type::TransactionType;

enum class PageType { networth, income, expense };
enum class FolderChangeResult { loaded, reset };

// A goal link as the lookups below take it: a text or none, in whichever form the caller
// holds it. It only points at the text, so it lives no longer than the call.
class GoalLink {
public:
    GoalLink(const QString& text) : m_text(&text) {} // NOLINT(google-explicit-constructor)
    GoalLink(const std::optional<QString>& link) : m_text(link ? &*link : nullptr) {} // NOLINT
    GoalLink(const OptionalText& link) : m_text(link ? &*link : nullptr) {}           // NOLINT
    [[nodiscard]] const QString* text() const { return m_text; }

private:
    const QString* m_text; // null: no link
};

// Whether a net-worth item's goal link names the goal: both trimmed and lower-cased;
// an empty or blank link never matches.
[[nodiscard]] bool goalNameMatches(GoalLink link, const QString& goalName);

// The first goal in list order whose name the link matches.
[[nodiscard]] std::optional<Goal> goalFor(GoalLink link, const QList<Goal>& goals);

} // namespace pno
