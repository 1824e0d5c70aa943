#pragma once

// Writers that can be held, failed or counted, a data set that uses every kind of field, and
// a field-by-field comparison of data sets, shared by the storage tests.

#include "models.h"
#include "storage/file_writer.h"

#include <QList>
#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <QTest>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace pno::test {

// Passes writes to the real atomic writer, records them, and on request holds the next write
// until released or fails chosen writes.
class TestWriter final : public FileWriter {
public:
    std::optional<QString> writeFile(const QString& path, const QByteArray& bytes) override {
        if (m_holdNext.exchange(false)) {
            m_held.release();
            m_resume.acquire();
        }
        int call = 0;
        {
            std::lock_guard lock(m_mutex);
            m_paths.append(path);
            call = int(m_paths.size());
            if (m_inFlight++ > 0)
                m_overlapped = true;
        }
        if (delay.count() > 0)
            std::this_thread::sleep_for(delay);
        std::optional<QString> result;
        if (failCalls.contains(call))
            result = QStringLiteral("Simulated failure %1").arg(call);
        else
            result = m_real.writeFile(path, bytes);
        std::lock_guard lock(m_mutex);
        --m_inFlight;
        return result;
    }

    // The next write blocks until resume(); waitUntilHeld() returns once it has blocked.
    void holdNextWrite() { m_holdNext = true; }
    void waitUntilHeld() { m_held.acquire(); }
    void resume() { m_resume.release(); }

    [[nodiscard]] QStringList paths() const {
        std::lock_guard lock(m_mutex);
        return m_paths;
    }
    // Saves that ran: each writes the networth file first.
    [[nodiscard]] QStringList networthWrites() const {
        QStringList out;
        for (const QString& p : paths()) {
            if (p.section(QLatin1Char('/'), -1).startsWith(QLatin1String("networth")))
                out.append(p);
        }
        return out;
    }
    [[nodiscard]] bool overlapped() const {
        std::lock_guard lock(m_mutex);
        return m_overlapped;
    }

    QList<int> failCalls; // 1-based numbers of the write calls that fail
    std::chrono::milliseconds delay{0};

private:
    AtomicFileWriter m_real;
    mutable std::mutex m_mutex;
    QStringList m_paths;
    int m_inFlight = 0;
    bool m_overlapped = false;
    std::atomic<bool> m_holdNext{false};
    QSemaphore m_held;
    QSemaphore m_resume;
};

// Every list non-empty, optional fields both present and absent, texts that need quoting,
// a leading blank, non-ASCII text and a whole-number amount.
inline StorageData richData() {
    StorageData d;
    d.nwItems = {
        {1705300000001, QStringLiteral("Asset"), QStringLiteral("Savings"),
         QStringLiteral("Bank, \"main\""), 1500.0, QStringLiteral("2024-01"), true,
         QStringLiteral("House")},
        {1705300000002, QStringLiteral("Liability"), QStringLiteral("Loans"),
         QStringLiteral(" car\nloan"), 0.30000000000000004, QStringLiteral("2024-02"), false,
         std::nullopt},
    };
    d.incItems = {{11, QStringLiteral("Active Income"), QStringLiteral("Salary"),
                   QStringLiteral("Gehalt für März"), 4200.5, QStringLiteral("2024-03")}};
    d.expItems = {
        {21, QStringLiteral("Essential"), QStringLiteral("007"), QStringLiteral("Rent"), 900.0,
         QStringLiteral("2024-03")},
        {-22, QStringLiteral("Non Essential"), QStringLiteral("Café"), QStringLiteral("☕ x2"), 7.25,
         QStringLiteral("2024-03")},
    };
    d.goals = {
        {31, QStringLiteral("House"), 50000.0, 1200.0, QStringLiteral("2026-06"),
         QStringLiteral("Deposit, then more"), 0xFF039BE5u},
        {32, QStringLiteral("Trip"), 3000.0, 0.0, std::nullopt, std::nullopt, 0x00000000u},
    };
    d.efEntries = {{41, QStringLiteral("2024-01"), 10000.0, 500.0, QStringLiteral("bonus")},
                   {42, QStringLiteral("2024-02"), 10500.0, 500.0, std::nullopt}};
    d.efTargetMonths = 9;
    d.tweaks.accentColor = 0xFF7E57C2u;
    d.tweaks.currency = QStringLiteral("EUR");
    d.plannedPct.set(QStringLiteral("Stocks"), 60.0);
    d.plannedPct.set(QStringLiteral("Bonds"), 25.5);
    d.plannedPct.set(QStringLiteral("Gold, bars"), 14.5);
    d.accounts = {
        {51, QStringLiteral("Checking"), 2500.75, QStringLiteral("main"),
         QStringLiteral("2020-01-01"), QStringLiteral("2030-12-31"), 3.5, QStringLiteral("no fees"),
         QStringLiteral("Ann")},
        {52, QStringLiteral("Deposit"), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt, std::nullopt, std::nullopt},
    };
    d.transferRules = {{61, 51, 52, 200.0, 5, QStringLiteral("monthly")},
                       {62, 52, 51, 10.0, 31, std::nullopt}};
    return d;
}

// Doubles are compared exactly: the files must give back the same value, not a close one.
inline QString exact(double v) {
    return QString::number(v, 'g', 17);
}
inline QString exact(const std::optional<double>& v) {
    return v ? exact(*v) : QStringLiteral("<absent>");
}
inline QString opt(const std::optional<QString>& v) {
    return v ? QStringLiteral("[") + *v + QStringLiteral("]") : QStringLiteral("<absent>");
}

#define PNO_SAME(a, b)                                                                             \
    do {                                                                                           \
        if (!QTest::qCompare(a, b, #a, #b, __FILE__, __LINE__))                                    \
            return false;                                                                          \
    } while (false)

// True when both sets hold the same records in the same order, field by field.
inline bool sameData(const StorageData& a, const StorageData& b) {
    PNO_SAME(a.nwItems.size(), b.nwItems.size());
    for (qsizetype i = 0; i < a.nwItems.size(); ++i) {
        const NetWorthItem &x = a.nwItems[i], &y = b.nwItems[i];
        PNO_SAME(x.id, y.id);
        PNO_SAME(x.type, y.type);
        PNO_SAME(x.category, y.category);
        PNO_SAME(x.description, y.description);
        PNO_SAME(exact(x.amount), exact(y.amount));
        PNO_SAME(x.monthYear, y.monthYear);
        PNO_SAME(x.isEmergencyFund, y.isEmergencyFund);
        PNO_SAME(opt(x.goal), opt(y.goal));
    }
    const auto sameItems = [](const auto& l, const auto& r) {
        PNO_SAME(l.size(), r.size());
        for (qsizetype i = 0; i < l.size(); ++i) {
            PNO_SAME(l[i].id, r[i].id);
            PNO_SAME(l[i].type, r[i].type);
            PNO_SAME(l[i].category, r[i].category);
            PNO_SAME(l[i].description, r[i].description);
            PNO_SAME(exact(l[i].amount), exact(r[i].amount));
            PNO_SAME(l[i].monthYear, r[i].monthYear);
        }
        return true;
    };
    if (!sameItems(a.incItems, b.incItems) || !sameItems(a.expItems, b.expItems))
        return false;
    PNO_SAME(a.goals.size(), b.goals.size());
    for (qsizetype i = 0; i < a.goals.size(); ++i) {
        const Goal &x = a.goals[i], &y = b.goals[i];
        PNO_SAME(x.id, y.id);
        PNO_SAME(x.name, y.name);
        PNO_SAME(exact(x.target), exact(y.target));
        PNO_SAME(exact(x.current), exact(y.current));
        PNO_SAME(opt(x.deadline), opt(y.deadline));
        PNO_SAME(opt(x.description), opt(y.description));
        PNO_SAME(x.colorValue, y.colorValue);
    }
    PNO_SAME(a.efEntries.size(), b.efEntries.size());
    for (qsizetype i = 0; i < a.efEntries.size(); ++i) {
        const EFEntry &x = a.efEntries[i], &y = b.efEntries[i];
        PNO_SAME(x.id, y.id);
        PNO_SAME(x.monthYear, y.monthYear);
        PNO_SAME(exact(x.balance), exact(y.balance));
        PNO_SAME(exact(x.contribution), exact(y.contribution));
        PNO_SAME(opt(x.note), opt(y.note));
    }
    PNO_SAME(a.efTargetMonths, b.efTargetMonths);
    PNO_SAME(a.tweaks.accentColor, b.tweaks.accentColor);
    PNO_SAME(a.tweaks.currency, b.tweaks.currency);
    PNO_SAME(a.plannedPct.size(), b.plannedPct.size());
    for (qsizetype i = 0; i < a.plannedPct.size(); ++i) {
        PNO_SAME(a.plannedPct.entries()[i].first, b.plannedPct.entries()[i].first);
        PNO_SAME(exact(a.plannedPct.entries()[i].second), exact(b.plannedPct.entries()[i].second));
    }
    PNO_SAME(a.accounts.size(), b.accounts.size());
    for (qsizetype i = 0; i < a.accounts.size(); ++i) {
        const Account &x = a.accounts[i], &y = b.accounts[i];
        PNO_SAME(x.id, y.id);
        PNO_SAME(x.name, y.name);
        PNO_SAME(exact(x.balance), exact(y.balance));
        PNO_SAME(opt(x.note), opt(y.note));
        PNO_SAME(opt(x.startDate), opt(y.startDate));
        PNO_SAME(opt(x.stopDate), opt(y.stopDate));
        PNO_SAME(exact(x.interestRate), exact(y.interestRate));
        PNO_SAME(opt(x.comments), opt(y.comments));
        PNO_SAME(opt(x.nominee), opt(y.nominee));
    }
    PNO_SAME(a.transferRules.size(), b.transferRules.size());
    for (qsizetype i = 0; i < a.transferRules.size(); ++i) {
        const TransferRule &x = a.transferRules[i], &y = b.transferRules[i];
        PNO_SAME(x.id, y.id);
        PNO_SAME(x.fromAccountId, y.fromAccountId);
        PNO_SAME(x.toAccountId, y.toAccountId);
        PNO_SAME(exact(x.amount), exact(y.amount));
        PNO_SAME(x.dayOfMonth, y.dayOfMonth);
        PNO_SAME(opt(x.note), opt(y.note));
    }
    return true;
}

#undef PNO_SAME

} // namespace pno::test
