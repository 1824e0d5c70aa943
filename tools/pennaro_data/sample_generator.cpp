/*
 * Builds a synthetic StorageData for one household over a run of months, with every random choice
 * taken from a single Rng seeded from the options. That Rng is threaded through every helper, so
 * the number and order of draws decide every later value; adding, removing or reordering a draw
 * changes all output after it. Goals, accounts and transfer rules are made once, with ids before
 * the first month. Then each month adds income items, expense items, one net-worth item per
 * holding and an emergency-fund entry, with ids from separate time windows. Planned percentages
 * are derived last from which asset categories were held.
 */
#include "sample_generator.h"

#include "app_constants.h"

#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace pno::tool {

namespace {

// SplitMix64 with our own range helpers: the standard distributions differ between
// library implementations, and a sample must come out byte-identical everywhere.
class Rng {
public:
    explicit Rng(quint64 seed) : m_state(seed) {}

    // The state is a counter that is stepped by a fixed constant before being mixed into the
    // output.
    quint64 next() {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // The top 53 bits, scaled by 2^-53, give a double in [0, 1). between maps that onto [lo, hi)
    // and returns lo when lo equals hi, though it still draws.
    double unit() { return double(next() >> 11) * 0x1.0p-53; }
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
    // An n of 0 or 1 returns 0 without drawing, so choosing among one option leaves the sequence
    // untouched. Otherwise the result is next() modulo n, in [0, n).
    qint64 below(qint64 n) { return n <= 1 ? 0 : qint64(next() % quint64(n)); }
    // True with probability p: chance(0.15) holds when the draw is below 0.15.
    bool chance(double p) { return unit() < p; }

private:
    quint64 m_state;
};

double whole(double v) {
    return std::round(v);
}
// Rounds to two decimals: 1234.567 becomes 123456.7, which rounds to 123457, then 1234.57.
double cents(double v) {
    return std::round(v * 100.0) / 100.0;
}

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QString monthKey(QDate d) {
    // Year, then zero-padded month, so March of any year ends in "-03". This is the monthYear key
    // every monthly record carries.
    return QStringLiteral("%1-%2").arg(d.year()).arg(d.month(), 2, 10, QLatin1Char('0'));
}

// Milliseconds in a day, 86,400,000; ids and timestamps here are all milliseconds since the epoch.
constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

// A kind of monthly income or spending: what a person would type into the item form.
struct Flow {
    const char* type;
    const char* category;
    std::vector<const char*> descriptions;
    // Range for a random amount. Salary and rent rows use 0, 0 because index 0's amount is
    // replaced by the running salary or rent.
    double lo;
    double hi;
    // Whether the amount keeps two decimals or is rounded to a whole number.
    bool withCents;
};

// A month's typical entries, one of each, as monthly totals. Busier months add single
// transactions drawn from the extras.
struct Flows {
    // Used in order, one per index j, while j is below their count.
    std::vector<Flow> monthly;
    // Chosen at random for each index past the monthly rows.
    std::vector<Flow> extras;
};

// The household: a salaried couple renting a flat in a big city, paying off a car,
// saving for a house, with some freelance and side income.
const Flows& incomeFlows() {
    // Built once on first call and shared. Row 0 of monthly only supplies type, category and
    // description, since generateSample gives index 0 the running salary.
    static const Flows flows = {
        {
            {"Active Income", "Salary", {"Monthly salary – Acme Technologies"}, 0, 0, false},
            {"Active Income",
             "Freelance",
             {"Website redesign for a local café", "Logo design for a bakery",
              "Data dashboard for an NGO", "Mobile app consulting", "Translation, 12 pages"},
             6000,
             40000,
             false},
            {"Passive Income",
             "Dividends",
             {"Dividend – equity portfolio", "Dividend – bank shares", "Dividend – pharma holding"},
             300,
             5000,
             true},
            {"Passive Income",
             "Interest",
             {"Savings account interest", "FD interest payout", "RD interest"},
             300,
             3500,
             true},
            {"Active Income",
             "Side Projects",
             {"E-book sales", "Online course sales", "Tutoring, 8 sessions"},
             1500,
             12000,
             false},
            {"Passive Income", "Cashback", {"Credit card cashback", "UPI cashback"}, 50, 900, true},
        },
        {
            {"Active Income",
             "Bonus",
             {"Performance bonus", "Festival bonus", "Referral bonus"},
             10000,
             60000,
             false},
            {"Passive Income", "Rental Income", {"Rent for the parking spot"}, 3000, 3000, false},
            {"Active Income",
             "Freelance",
             {"Weekend workshop", "Code review for a startup", "Podcast editing"},
             2500,
             15000,
             false},
            {"Passive Income",
             "Dividends",
             {"Dividend – index ETF", "Dividend – utility shares"},
             100,
             2500,
             true},
            {"Passive Income",
             "Gifts",
             {"Gift from grandparents", "Birthday money"},
             1000,
             10000,
             false},
        },
    };
    return flows;
}

const Flows& expenseFlows() {
    // As with income, monthly row 0 only supplies the rent's text, and its amount comes from the
    // running rent.
    static const Flows flows = {
        {
            {"Essential", "Rent", {"Monthly rent – 2BHK apartment"}, 0, 0, false},
            {"Essential",
             "Groceries",
             {"Monthly groceries", "Groceries and household supplies",
              "Supermarket, monthly stock-up"},
             11000,
             17500,
             true},
            {"Essential",
             "Utilities",
             {"Electricity, water and broadband", "Electricity bill, AC season",
              "Utilities and mobile plans"},
             3500,
             7500,
             false},
            {"Essential",
             "Transport",
             {"Fuel and metro for the month", "Fuel, tolls and parking", "Cabs and metro"},
             3000,
             8000,
             false},
            {"Non Essential",
             "Dining Out",
             {"Dinner at Café Mocha", "Birthday dinner, \"Saffron\" restaurant", "Weekend brunches",
              "Takeaways this month"},
             2500,
             8500,
             true},
            {"Non Essential",
             "Entertainment",
             {"Movie tickets", "Streaming subscriptions", "Concert tickets", "Board game café"},
             800,
             4500,
             false},
        },
        {
            {"Essential",
             "Health",
             {"Pharmacy", "Doctor consultation", "Dental check-up", "Lab tests"},
             250,
             4000,
             false},
            {"Essential",
             "Insurance",
             {"Health insurance premium", "Term life premium", "Car insurance"},
             1500,
             9000,
             false},
            {"Non Essential",
             "Shopping",
             {"New running shoes", "Clothes, festive sale", "Headphones", "Home décor"},
             800,
             12000,
             true},
            {"Non Essential",
             "Travel",
             {"Weekend trip to the hills", "Train tickets home", "Hotel, 2 nights"},
             2500,
             25000,
             false},
            {"Essential", "Education", {"Online course", "Books", "Exam fee"}, 500, 8000, false},
            {"Non Essential",
             "Personal Care",
             {"Haircut", "Spa voucher", "Skincare"},
             300,
             3000,
             false},
            {"Essential",
             "Household",
             {"Housekeeping help", "Plumber visit", "Kitchen supplies"},
             500,
             6000,
             false},
            {"Non Essential",
             "Gifts",
             {"Wedding gift", "Birthday present for Mum", "Diwali sweets"},
             500,
             7000,
             false},
            {"Essential",
             "Groceries",
             {"Top-up at the corner shop", "Milk and bread"},
             150,
             2500,
             true},
            {"Non Essential",
             "Dining Out",
             {"Coffee with friends", "Lunch at work"},
             200,
             900,
             true},
        },
    };
    return flows;
}

// A balance recorded every month. Assets grow by a monthly return (with some noise) plus
// a contribution; loans shrink by a principal repayment that grows as interest falls.
struct Holding {
    const char* type;
    const char* category;
    const char* description;
    double start;
    double growth;       // monthly return (interest, for a loan)
    double noise;        // spread of the return around `growth`
    double contribution; // added each month (principal repaid, for a loan)
    bool emergencyFund;
    const char* goal; // nullptr: not linked
    bool revolving;   // a card balance: a fresh amount each month
};

// The first six are the household's own; the rest widen busier data sets.
const std::vector<Holding>& holdings() {
    // Fourteen kinds. generateSample cycles through them, so more than fourteen holdings per month
    // repeats kinds. The linked goal names are the names makeGoals gives its first three goals.
    // Type is tested by its first letter, 'A' or 'L'.
    static const std::vector<Holding> list = {
        {"Asset", "Savings Account", "Salary account balance", 85000, 0, 0, 6000, true, nullptr,
         false},
        {"Asset", "Fixed Deposit", "FD – 1 year @ 7.1%", 200000, 0.0057, 0, 0, true, nullptr,
         false},
        {"Asset", "Mutual Funds", "Nifty 50 index fund SIP", 350000, 0.009, 0.012, 15000, false,
         "Retirement", false},
        {"Asset", "Stocks", "Direct equity portfolio", 180000, 0.011, 0.016, 5000, false,
         "House Down Payment", false},
        {"Liability", "Car Loan", "Car loan – 5 yr @ 9.2%", 650000, 0.0077, 0, 9500, false, nullptr,
         false},
        {"Liability", "Credit Card", "Credit card statement", 25000, 0, 0, 0, false, nullptr, true},
        {"Asset", "PPF", "Public Provident Fund", 240000, 0.0059, 0, 12500, false, nullptr, false},
        {"Asset", "Mutual Funds", "Flexi-cap fund for Aarav's education", 90000, 0.01, 0.014, 5000,
         false, "Child's Education", false},
        {"Asset", "Gold", "Sovereign gold bonds", 120000, 0.006, 0.01, 0, false, nullptr, false},
        {"Asset", "Mutual Funds", "Liquid fund – emergency buffer", 60000, 0.0055, 0, 2000, true,
         nullptr, false},
        {"Asset", "EPF", "Employee Provident Fund", 520000, 0.0068, 0, 21600, false, nullptr,
         false},
        {"Asset", "Savings Account", "Joint savings account", 45000, 0, 0, 1500, true, nullptr,
         false},
        {"Asset", "Real Estate", "Parents' flat, market value", 5500000, 0.004, 0, 0, false,
         nullptr, false},
        {"Liability", "Home Loan", "Home loan for the parents' flat – 15 yr @ 8.5%", 1800000,
         0.0071, 0, 7000, false, nullptr, false},
    };
    return list;
}

struct HoldingState {
    // Points into the static holdings list, so it stays valid for the whole run.
    const Holding* kind;
    QString description;
    // The balance carried from month to month; the first month records it unchanged.
    double value;
    // For assets this holds the monthly contribution, scaled like the start balance and never
    // changed. For loans it is the principal repaid, which grows each month.
    double repayment; // current principal repaid per month, for loans
};

// Ids are creation times in milliseconds. Each kind of record is entered in its own window
// of the month, evenly spread, so ids rise through the lists and never collide.
class IdClock {
public:
    // The stride is the window split into count + 1 slots, at least 1 ms. For example, a three-day
    // window of 259,200,000 ms with 8 entries gives a stride of 28,800,000 ms, eight hours.
    IdClock(qint64 windowStart, qint64 windowLength, qint64 count, Rng& rng)
        : m_next(windowStart), m_stride(std::max<qint64>(1, windowLength / (count + 1))),
          m_rng(rng) {}
    qint64 next() {
        // Each id falls in its own slot, [slot start, slot start + stride). Ids from one clock
        // therefore strictly increase, and they stay inside the window as long as next is called
        // at most count times.
        const qint64 id = m_next + m_rng.below(m_stride);
        m_next += m_stride;
        return id;
    }

private:
    qint64 m_next;
    qint64 m_stride;
    Rng& m_rng;
};

qint64 monthStartMs(QDate firstOfMonth) {
    // 09:00 UTC on the first of the month; fixing the zone keeps ids independent of the local time
    // zone.
    return QDateTime(firstOfMonth, QTime(9, 0), Qt::UTC).toMSecsSinceEpoch();
}

QString pickDescription(const Flow& flow, Rng& rng) {
    // Draws only when the flow has more than one description, since below(1) returns 0 without
    // drawing.
    return text(flow.descriptions[std::size_t(rng.below(qint64(flow.descriptions.size())))]);
}

template <class Item>
Item makeFlowItem(qint64 id, const Flow& flow, QString description, double amount,
                  const QString& month) {
    Item item;
    item.id = id;
    item.type = text(flow.type);
    item.category = text(flow.category);
    item.description = std::move(description);
    item.amount = amount;
    item.monthYear = month;
    return item;
}

double flowAmount(const Flow& flow, Rng& rng) {
    // Draws once even when lo equals hi, as for the fixed parking rent of 3000.
    const double v = rng.between(flow.lo, flow.hi);
    return flow.withCents ? cents(v) : whole(v);
}

// The j-th entry of a month: the monthly ones in order, then single transactions.
const Flow& flowAt(const Flows& flows, int j, Rng& rng) {
    if (j < int(flows.monthly.size()))
        return flows.monthly[std::size_t(j)];
    // Past the monthly rows, each index draws one extra at random. With 8 entries per month,
    // indexes 6 and 7 are extras, since both income and expenses have six monthly rows.
    return flows.extras[std::size_t(rng.below(qint64(flows.extras.size())))];
}

QList<Goal> makeGoals(qint64 createdMs) {
    struct Row {
        const char* name;
        double target;
        double current;
        const char* deadline;
        const char* description;
    };
    static const Row rows[] = {
        {"Retirement", 30000000, 0, "2050-03", "Corpus to retire at 55"},
        {"House Down Payment", 2500000, 0, "2027-06", nullptr},
        {"Child's Education", 1500000, 85000, "2035-06", "Undergraduate fees, four years"},
        {"Vacation to Japan", 400000, 120000, "2027-10", "Two weeks in spring"},
        {"Wedding Fund", 1200000, 250000, nullptr, nullptr},
    };
    QList<Goal> goals;
    int i = 0;
    for (const Row& s : rows) {
        Goal g;
        // Ids are one minute apart from createdMs, in row order.
        g.id = createdMs + i * 60000;
        g.name = text(s.name);
        g.target = s.target;
        g.current = s.current;
        // A null deadline or description leaves that field unset.
        if (s.deadline)
            g.deadline = text(s.deadline);
        if (s.description)
            g.description = text(s.description);
        // Colour by position from kPalette at indexes 0 to 4, so the palette needs at least five
        // entries.
        g.colorValue = kPalette[std::size_t(i)];
        goals.append(g);
        ++i;
    }
    return goals;
}

QList<Account> makeAccounts(qint64 createdMs, QDate firstMonth) {
    // Deposit dates are relative to the first month. The fixed deposit opens on its 10th day and
    // runs one year; the recurring deposit opens on the 5th of the third month and runs three
    // years.
    const QString fdStart = firstMonth.addDays(9).toString(Qt::ISODate);
    const QString fdStop = firstMonth.addDays(9).addYears(1).toString(Qt::ISODate);
    const QString rdStart = firstMonth.addMonths(2).addDays(4).toString(Qt::ISODate);
    const QString rdStop = firstMonth.addMonths(2).addDays(4).addYears(3).toString(Qt::ISODate);

    QList<Account> accounts;
    auto add = [&](Account a) {
        // Ids by position: each account is one minute after the one added before it, in the order
        // added here.
        a.id = createdMs + accounts.size() * 60000;
        accounts.append(std::move(a));
    };
    Account salary;
    salary.name = text("Salary Account");
    salary.balance = 85000;
    salary.note = text("Salary is credited here");
    salary.startDate = text("2019-07-01");
    salary.interestRate = 2.75;
    salary.nominee = text("Meera Rao");
    add(salary);

    Account household;
    household.name = text("Household Account");
    household.balance = 40000;
    household.startDate = text("2021-02-15");
    household.comments = text("Rent, groceries and bills go out from here");
    add(household);

    Account savings;
    savings.name = text("High-Yield Savings");
    savings.balance = 150000;
    savings.note = text("Emergency fund, part 1");
    savings.interestRate = 4.0;
    savings.nominee = text("Meera Rao");
    add(savings);

    Account fd;
    fd.name = text("Fixed Deposit – 1 yr");
    fd.balance = 200000;
    fd.startDate = fdStart;
    fd.stopDate = fdStop;
    fd.interestRate = 7.1;
    fd.comments = text("Renews automatically, interest paid out quarterly");
    fd.nominee = text("Meera Rao");
    add(fd);

    Account rd;
    rd.name = text("Recurring Deposit");
    rd.balance = 60000;
    rd.startDate = rdStart;
    rd.stopDate = rdStop;
    rd.interestRate = 6.8;
    add(rd);

    Account brokerage;
    brokerage.name = text("Brokerage Account");
    brokerage.note = text("Mutual funds and stocks");
    // No balance is set, so the brokerage account keeps Account's default.
    add(brokerage);
    return accounts;
}

QList<TransferRule> makeTransferRules(qint64 createdMs, const QList<Account>& accounts) {
    struct Row {
        int from;
        int to;
        double amount;
        int day;
        const char* note;
    };
    // from and to are positions in makeAccounts' list: 0 salary, 1 household, 2 high-yield
    // savings, 3 fixed deposit, 4 recurring deposit, 5 brokerage. Reordering those accounts
    // reroutes these rules, and at() asserts that each position is in range.
    static const Row rows[] = {
        {0, 1, 45000, 1, "Household budget"},     {0, 2, 20000, 2, nullptr},
        {0, 4, 10000, 5, "RD instalment"},        {0, 5, 20000, 7, "Monthly SIP"},
        {2, 3, 5000, 28, "Top up the FD ladder"},
    };
    QList<TransferRule> rules;
    for (const Row& s : rows) {
        TransferRule r;
        // Ids are one minute apart, from the time generateSample passes in, an hour after the
        // first account id.
        r.id = createdMs + rules.size() * 60000;
        r.fromAccountId = accounts.at(s.from).id;
        r.toAccountId = accounts.at(s.to).id;
        r.amount = s.amount;
        r.dayOfMonth = s.day;
        if (s.note)
            r.note = text(s.note);
        rules.append(r);
    }
    return rules;
}

} // namespace

// The suffix names the first month at the sample's 09:00 start, with the day always 01. A 12-month
// sample ending in December starts in January of that year, giving "_YYYY0101_090000". The month
// count is clamped to at least 1 exactly as in generateSample, so the two agree.
QString sampleSuffix(const SampleOptions& options) {
    const QDate end(options.endMonth.year(), options.endMonth.month(), 1);
    const QDate first = end.addMonths(-(std::max(options.months, 1) - 1));
    return QStringLiteral("_%1%2%3_090000")
        .arg(first.year(), 4, 10, QLatin1Char('0'))
        .arg(first.month(), 2, 10, QLatin1Char('0'))
        .arg(1, 2, 10, QLatin1Char('0'));
}

StorageData generateSample(const SampleOptions& options) {
    Rng rng(options.seed);
    // A month count below 1 becomes 1, and a negative item count becomes 0. With 0 items per
    // month, only goals, accounts, rules and one emergency-fund entry per month, each with balance
    // 0, are made.
    const int months = std::max(options.months, 1);
    const int perMonth = std::max(options.itemsPerMonth, 0);
    const QDate end(options.endMonth.year(), options.endMonth.month(), 1);
    const QDate first = end.addMonths(-(months - 1));
    // Setup records are dated two days before the first month's 09:00. Goals, accounts one day
    // later and rules one hour after that therefore all get ids below any monthly id.
    const qint64 setupMs = monthStartMs(first) - 2 * kDayMs;

    StorageData data;
    data.goals = makeGoals(setupMs);
    data.accounts = makeAccounts(setupMs + kDayMs, first);
    // Rules copy account ids, so the accounts must be made first.
    data.transferRules = makeTransferRules(setupMs + kDayMs + 3600000, data.accounts);
    data.tweaks.accentColor = 0xFF26A69A;
    data.tweaks.currency = text("INR");
    data.efTargetMonths = 6;

    // Net-worth holdings: the first of the list, then repeats with their own numbers.
    const auto& kinds = holdings();
    std::vector<HoldingState> held;
    held.reserve(std::size_t(perMonth));
    for (int j = 0; j < perMonth; ++j) {
        // Holding j takes kind j modulo 14, and copy counts the passes. With 20 per month, indexes
        // 14 to 19 are second copies labelled " (2)", their start and contribution scaled by one
        // factor in [0.4, 1.4). Only copies draw, so the first fourteen consume nothing.
        const Holding& k = kinds[std::size_t(j) % kinds.size()];
        const int copy = j / int(kinds.size());
        const double scale = copy == 0 ? 1.0 : rng.between(0.4, 1.4);
        QString description = text(k.description);
        if (copy > 0)
            description += QStringLiteral(" (%1)").arg(copy + 1);
        held.push_back({&k, description, whole(k.start * scale), k.contribution * scale});
    }

    const auto& incomes = incomeFlows();
    const auto& expenses = expenseFlows();
    // Starting salary and rent. They change only at the steps in the month loop, and each month
    // they give index 0 of income and expenses its amount.
    double salary = 120000;
    double rent = 38000;
    double previousEf = 0;

    // Each list gets capacity for months × perMonth records, the exact count the loop appends.
    data.nwItems.reserve(qsizetype(months) * perMonth);
    data.incItems.reserve(qsizetype(months) * perMonth);
    data.expItems.reserve(qsizetype(months) * perMonth);

    for (int m = 0; m < months; ++m) {
        const QDate monthDate = first.addMonths(m);
        const QString key = monthKey(monthDate);
        const qint64 base = monthStartMs(monthDate);
        // Pay rises 8% each April after the first month, so 120000 becomes 129600. Rent rises 5%
        // every twelfth month from the start, so 38000 becomes 39900.
        if (m > 0 && monthDate.month() == 4)
            salary = whole(salary * 1.08);
        if (m > 0 && m % 12 == 0)
            rent = whole(rent * 1.05);

        // Each month has three id windows in day order: income on days 0–3, expenses on days 3–20,
        // net worth on days 20–27. The emergency-fund entry follows within the first hour of day
        // 27.
        IdClock incomeIds(base, 3 * kDayMs, perMonth, rng);
        for (int j = 0; j < perMonth; ++j) {
            const Flow& flow = flowAt(incomes, j, rng);
            // Index 0 takes the running salary and draws no amount.
            const double amount = j == 0 ? salary : flowAmount(flow, rng);
            data.incItems.append(makeFlowItem<IncomeItem>(incomeIds.next(), flow,
                                                          pickDescription(flow, rng), amount, key));
        }

        IdClock expenseIds(base + 3 * kDayMs, 17 * kDayMs, perMonth, rng);
        for (int j = 0; j < perMonth; ++j) {
            const Flow& flow = flowAt(expenses, j, rng);
            const double amount = j == 0 ? rent : flowAmount(flow, rng);
            data.expItems.append(makeFlowItem<ExpenseItem>(
                expenseIds.next(), flow, pickDescription(flow, rng), amount, key));
        }

        IdClock netWorthIds(base + 20 * kDayMs, 7 * kDayMs, perMonth, rng);
        double efBalance = 0;
        for (HoldingState& h : held) {
            const Holding& k = *h.kind;
            // The first month records the starting balances as they are; updates begin in month 1.
            if (m > 0) {
                if (k.revolving) {
                    // A card balance is redrawn each month in [18000, 32000), independent of the
                    // month before.
                    h.value = whole(rng.between(18000, 32000));
                } else if (k.type[0] == 'L') {
                    // A loan drops by the current repayment, floored at 0, then the repayment
                    // grows by the monthly interest. The car loan goes from 650000 to 640500 with
                    // a 9500 repayment, which becomes 9573.15 for the next month.
                    h.value = std::max(0.0, whole(h.value - h.repayment));
                    h.repayment *= 1.0 + k.growth;
                } else {
                    // The return is growth plus noise times a value in [-0.5, 0.5). The index
                    // fund, with growth 0.009 and noise 0.012, returns between 0.3% and 1.5% a
                    // month. Every asset draws here, even with noise 0.
                    const double ret = k.growth + k.noise * (rng.unit() - 0.5);
                    double spread = 0;
                    if (k.growth == 0) // a bank balance wobbles with the month's spending
                        spread = rng.between(-2000, 2000);
                    // After the return, assets add the contribution held in repayment. The salary
                    // account's first update gives 85000 + 6000, plus a spread in [-2000, 2000).
                    h.value = whole(h.value * (1.0 + ret) + h.repayment + spread);
                }
            }
            NetWorthItem item;
            item.id = netWorthIds.next();
            item.type = text(k.type);
            item.category = text(k.category);
            item.description = h.description;
            item.amount = h.value;
            item.monthYear = key;
            item.isEmergencyFund = k.emergencyFund;
            if (k.goal)
                item.goal = text(k.goal);
            // Only holdings flagged as emergency fund add to this month's fund balance, counted
            // after their update.
            if (k.emergencyFund)
                efBalance += h.value;
            data.nwItems.append(std::move(item));
        }

        EFEntry entry;
        // Day 27 plus up to an hour, which is after every net-worth id, since those stay below
        // base plus 27 days.
        entry.id = base + 27 * kDayMs + rng.below(3600000);
        entry.monthYear = key;
        entry.balance = efBalance;
        // The first month's contribution is the whole opening balance. After that it is the change
        // since the month before, which can be negative.
        entry.contribution = m == 0 ? efBalance : efBalance - previousEf;
        // The chance draw happens only in months that are neither the first nor April, so those
        // two kinds of month consume one draw fewer.
        if (m == 0)
            entry.note = text("Opening balance");
        else if (monthDate.month() == 4)
            entry.note = text("Raised the monthly top-up after the pay rise");
        else if (rng.chance(0.15))
            entry.note = text("Checked the fund against six months of spending");
        previousEf = efBalance;
        data.efEntries.append(entry);
    }

    // Planned allocation for the asset categories the sample holds: these weights scaled to
    // whole percentages that add up to 100, as a person would plan them.
    static const std::pair<const char*, double> weights[] = {
        {"Mutual Funds", 40},  {"Stocks", 20},         {"EPF", 10}, {"PPF", 7.5},
        {"Fixed Deposit", 10}, {"Savings Account", 5}, {"Gold", 5}, {"Real Estate", 2.5},
    };
    QList<std::pair<QString, double>> present;
    double total = 0;
    for (const auto& [category, weight] : weights) {
        const QString name = text(category);
        // A category counts only if some held kind is an asset, by first letter 'A', with that
        // exact category name.
        const bool isHeld = std::any_of(held.begin(), held.end(), [&](const HoldingState& h) {
            return h.kind->type[0] == 'A' && name == text(h.kind->category);
        });
        if (isHeld) {
            present.append({name, weight});
            total += weight;
        }
    }
    double assigned = 0;
    // Every category but the first is rounded to a whole percentage of the weights present, and
    // the first gets the remainder so the total is exactly 100. With six holdings per month, the
    // assets held are Mutual Funds 40, Stocks 20, Fixed Deposit 10 and Savings Account 5, for a
    // total of 75. Savings 6.67 rounds to 7, Fixed Deposit 13.33 to 13, Stocks 26.67 to 27, and
    // Mutual Funds gets 100 - 47 = 53.
    for (qsizetype i = present.size() - 1; i >= 1; --i) {
        present[i].second = std::round(present[i].second * 100.0 / total);
        assigned += present[i].second;
    }
    // With a single category the loop does not run and that category gets 100; with none, no
    // percentages are set.
    if (!present.isEmpty())
        present[0].second = 100.0 - assigned;
    for (const auto& [category, pct] : present)
        data.plannedPct.set(category, pct);
    return data;
}

} // namespace pno::tool
