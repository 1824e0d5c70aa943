/*
 * Turns each stored record type into one line of text that shows every field exactly, and a whole
 * storage data set into labelled lines, for tests to compare and print. Numbers use 17 significant
 * digits so that differing doubles never print alike. Text is bracketed with line breaks escaped,
 * so empty, blank and multi-line values stay distinct. The toString overloads in pno give these
 * lines to QTest, which prints them when a comparison of those types fails.
 */
#include "record_text.h"

#include <QTest>

namespace pno::test {

namespace {

QString exact(double v) {
    return QString::number(v, 'g', 17);
}
// An absent value prints as <absent>, which is neither a number nor bracketed text.
QString exact(const std::optional<double>& v) {
    return v ? exact(*v) : QStringLiteral("<absent>");
}
// The brackets make an empty string show as [] and make trailing spaces visible. CR and LF become
// two-character escapes, so a value with a line break still prints on one line.
QString quoted(const QString& s) {
    QString v = s;
    v.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    return u'[' + v + u']';
}
QString quoted(const std::optional<QString>& s) {
    return s ? quoted(*s) : QStringLiteral("<absent>");
}

// Shared by the three item types, which all have these fields; type, category, description and
// month are read through text() before quoting.
template <typename Item> QString itemText(const Item& i) {
    return QStringLiteral("id=%1 type=%2 category=%3 description=%4 amount=%5 month=%6")
        .arg(QString::number(i.id), quoted(i.type.text()), quoted(i.category.text()),
             quoted(i.description.text()), exact(i.amount), quoted(i.monthYear.text()));
}

// Writes one line per element, named and indexed, for example "goals[0]: id=1 ...", so a mismatch
// points to its list and its position.
template <typename T> void appendList(QStringList& out, const char* name, const QList<T>& list) {
    for (qsizetype i = 0; i < list.size(); ++i)
        out << QStringLiteral("%1[%2]: %3")
                   .arg(QLatin1StringView(name), QString::number(i), recordText(list[i]));
}

} // namespace

QString recordText(const ExpenseItem& item) {
    return itemText(item);
}
QString recordText(const IncomeItem& item) {
    return itemText(item);
}
// Net worth items add the emergency-fund flag as yes or no, and the quoted goal.
QString recordText(const NetWorthItem& item) {
    return itemText(item) +
           QStringLiteral(" ef=%1 goal=%2")
               .arg(item.isEmergencyFund ? QStringLiteral("yes") : QStringLiteral("no"),
                    quoted(item.goal));
}
// The colour value is printed in hexadecimal with no prefix.
QString recordText(const Goal& g) {
    return QStringLiteral("id=%1 name=%2 target=%3 current=%4 deadline=%5 description=%6 "
                          "color=%7")
        .arg(QString::number(g.id), quoted(g.name), exact(g.target), exact(g.current),
             quoted(g.deadline), quoted(g.description), QString::number(g.colorValue, 16));
}
QString recordText(const EFEntry& e) {
    return QStringLiteral("id=%1 month=%2 balance=%3 contribution=%4 note=%5")
        .arg(QString::number(e.id), quoted(e.monthYear), exact(e.balance), exact(e.contribution),
             quoted(e.note));
}
QString recordText(const Account& a) {
    return QStringLiteral("id=%1 name=%2 balance=%3 note=%4 start=%5 stop=%6 interest=%7 "
                          "comments=%8 nominee=%9")
        .arg(QString::number(a.id), quoted(a.name), exact(a.balance), quoted(a.note),
             quoted(a.startDate), quoted(a.stopDate), exact(a.interestRate), quoted(a.comments),
             quoted(a.nominee));
}
QString recordText(const TransferRule& r) {
    return QStringLiteral("id=%1 from=%2 to=%3 amount=%4 day=%5 note=%6")
        .arg(QString::number(r.id), QString::number(r.fromAccountId),
             QString::number(r.toAccountId), exact(r.amount), QString::number(r.dayOfMonth),
             quoted(r.note));
}
QString recordText(const AppTweaks& t) {
    return QStringLiteral("accent=%1 currency=%2")
        .arg(QString::number(t.accentColor, 16), quoted(t.currency));
}
// Prints each category and its percentage as [category]=value, joined by spaces in the order
// entries() gives them; the result is empty when there are none.
QString recordText(const PlannedPct& planned) {
    QStringList parts;
    for (const auto& [category, pct] : planned.entries())
        parts << quoted(category) + u'=' + exact(pct);
    return parts.join(u' ');
}

// The lists come first in a fixed order, then the single values, so that two data sets line up
// line by line.
QStringList exactLines(const StorageData& d) {
    QStringList out;
    appendList(out, "networth", d.nwItems);
    appendList(out, "income", d.incItems);
    appendList(out, "expense", d.expItems);
    appendList(out, "goals", d.goals);
    appendList(out, "ef", d.efEntries);
    appendList(out, "accounts", d.accounts);
    appendList(out, "transfer_rules", d.transferRules);
    out << QStringLiteral("planned: ") + recordText(d.plannedPct);
    out << QStringLiteral("efTargetMonths: ") + QString::number(d.efTargetMonths);
    out << QStringLiteral("settings: ") + recordText(d.tweaks);
    return out;
}

} // namespace pno::test

namespace pno {

namespace {
// qstrdup copies the UTF-8 bytes into memory allocated with new[], which QTest frees after
// printing.
char* toText(const QString& text) {
    return qstrdup(text.toUtf8().constData());
}
} // namespace

char* toString(const ExpenseItem& item) {
    return toText(test::recordText(item));
}
char* toString(const IncomeItem& item) {
    return toText(test::recordText(item));
}
char* toString(const OptionalText& text) {
    return toText(test::quoted(text));
}
char* toString(const NetWorthItem& item) {
    return toText(test::recordText(item));
}
char* toString(const Goal& goal) {
    return toText(test::recordText(goal));
}
char* toString(const EFEntry& entry) {
    return toText(test::recordText(entry));
}
char* toString(const Account& account) {
    return toText(test::recordText(account));
}
char* toString(const TransferRule& rule) {
    return toText(test::recordText(rule));
}
char* toString(const AppTweaks& tweaks) {
    return toText(test::recordText(tweaks));
}
char* toString(const PlannedPct& planned) {
    return toText(test::recordText(planned));
}
// Starts with a line break, so that the lines begin on their own line under QTest's label for the
// value.
char* toString(const StorageData& data) {
    return toText(u'\n' + test::exactLines(data).join(u'\n'));
}

} // namespace pno
