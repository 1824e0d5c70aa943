/*
 * Turns the command-line words after the program name into an Arguments value for pennaro-data, or
 * an error message, and holds the usage text. parseArguments first honours --help/-h and
 * --version/-v anywhere in the list. It then takes the first word as the command and walks the
 * rest: plain words fill DIR and, for restore, NAME. Words starting with '-' are options looked up
 * in kOptions, with the value given as --name=value or as the next word. Whether an option is
 * allowed depends on the command, so the command has to be the first word.
 */
#include "arguments.h"

#include <QRegularExpression>

#include <limits>

namespace pno::tool {

namespace {

// 1200 months are 100 years of sample data.
constexpr int kMaxMonths = 1200;
constexpr int kMaxItemsPerMonth = 1000000;

// Accepts only non-empty runs of ASCII 0-9. It is checked beside toInt/toULongLong so that only
// bare digit strings pass, whatever those conversions tolerate.
bool isDigits(const QString& s) {
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Example: "2024-03" gives QDate(2024, 3, 1). "2024-13", "0999-01" and "24-03" give nothing: the
// regex rejects the last one, and the range checks reject the first two.
std::optional<QDate> parseMonth(const QString& s) {
    static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const auto m = re.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    const int year = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    // The regex lets 0000-0999 through, so years below 1000 are refused here.
    if (year < 1000 || month < 1 || month > 12)
        return std::nullopt;
    return QDate(year, month, 1);
}

// sampleOnly marks options that only sample accepts. The others are accepted only by commands that
// take a suffix.
struct KnownOption {
    const char* name;
    bool sampleOnly;
};

constexpr KnownOption kOptions[] = {
    {"--suffix", false}, {"--months", true},    {"--items-per-month", true},
    {"--seed", true},    {"--end-month", true},
};

} // namespace

// The defaults it names, 24 months and 6 items, match the initialisers of Arguments.
QString usageText() {
    return QStringLiteral(
        "Usage: pennaro-data COMMAND DIR [OPTIONS]\n"
        "\n"
        "Commands:\n"
        "  check DIR [--suffix S]     read the data set as the app does and list every\n"
        "                             row skipped and every cell that fell back to a default\n"
        "  export DIR [--suffix S]    print the data set as JSON on standard output\n"
        "  rewrite DIR [--suffix S]   load and save the data set once, in the app's format\n"
        "  backups DIR                list the backups in DIR/backups, newest first\n"
        "  restore DIR NAME           back up the data set, then replace it with backup NAME\n"
        "                             (refused while Pennaro has the folder open)\n"
        "  sample DIR [--months N] [--items-per-month K] [--seed S] [--end-month YYYY-MM]\n"
        "             [--suffix S]    write a realistic demo data set into DIR\n"
        "  --help, --version          print this text or the version and exit\n"
        "\n"
        "Without --suffix the data set is the folder's first networth_*.csv, as the app finds it.\n"
        "The sample defaults to 24 months ending this month and 6 items of each kind a month.\n"
        "\n"
        "Exit status: 0 all well; 1 a problem in the data (check: a row or cell fell back,\n"
        "a file was unreadable or not UTF-8) or a failed write; 2 bad arguments or no data set.\n");
}

// Returns either Arguments with an empty error or no Arguments with a message. Repeated options
// keep the last value, since each one simply overwrites its field.
ParsedArguments parseArguments(const QStringList& args) {
    auto fail = [](const QString& error) { return ParsedArguments{std::nullopt, error}; };

    // Help wins wherever it appears, even after an unknown command or a bad option. The default
    // Arguments carries Command::help.
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h")))
        return {Arguments{}, {}};
    // Checked after help, so "--help --version" prints help.
    if (args.contains(QStringLiteral("--version")) || args.contains(QStringLiteral("-v"))) {
        Arguments version;
        version.command = Command::version;
        return {version, {}};
    }
    if (args.isEmpty())
        return fail(QStringLiteral("missing command"));

    Arguments a;
    // The command must be the first word: "--suffix x check" fails as the unknown command
    // '--suffix'.
    const QString& command = args.first();
    if (command == QLatin1String("check"))
        a.command = Command::check;
    else if (command == QLatin1String("export"))
        a.command = Command::exportJson;
    else if (command == QLatin1String("rewrite"))
        a.command = Command::rewrite;
    else if (command == QLatin1String("sample"))
        a.command = Command::sample;
    else if (command == QLatin1String("backups"))
        a.command = Command::backups;
    else if (command == QLatin1String("restore"))
        a.command = Command::restore;
    else
        return fail(QStringLiteral("unknown command '%1'").arg(command));

    std::optional<QString> dir;
    std::optional<QString> name;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        // A word is positional after "--", when it does not start with '-', or when it is a lone
        // "-". An empty word counts as positional, becomes DIR and is refused after the loop.
        if (optionsEnded || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            // For restore the second positional word is NAME. Any further word, or a second word
            // for the other commands, is an error.
            if (dir && a.command == Command::restore && !name) {
                name = arg;
                continue;
            }
            if (dir)
                return fail(QStringLiteral("unexpected argument '%1'").arg(arg));
            dir = arg;
            continue;
        }
        // After "--" even words like "-x" are taken as DIR or NAME.
        if (arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }

        QString name = arg;
        std::optional<QString> value;
        // Splits at the first '='. Since eq must be above 0, "--months=12" gives "--months" and
        // "12", while "--months=" gives an empty value that is not taken from the next word.
        if (const qsizetype eq = arg.indexOf(QLatin1Char('=')); eq > 0) {
            name = arg.left(eq);
            value = arg.mid(eq + 1);
        }
        const KnownOption* known = nullptr;
        for (const KnownOption& o : kOptions)
            if (name == QLatin1String(o.name))
                known = &o;
        // backups and restore take no suffix, and no sample option either, so they refuse every
        // option.
        const bool takesSuffix = a.command != Command::backups && a.command != Command::restore;
        if (!known || (known->sampleOnly && a.command != Command::sample) ||
            (!known->sampleOnly && !takesSuffix))
            return fail(QStringLiteral("unknown option '%1' for %2").arg(name, command));
        // Without '=', the next word is the value even if it starts with '-': "--suffix --months"
        // sets the suffix to "--months". Advancing i keeps that word from being read again.
        if (!value) {
            if (i + 1 >= args.size())
                return fail(QStringLiteral("option %1 needs a value").arg(name));
            value = args.at(++i);
        }

        // The suffix becomes part of file names inside DIR, so it may not be empty or contain
        // either path separator.
        if (name == QLatin1String("--suffix")) {
            if (value->isEmpty() || value->contains(QLatin1Char('/')) ||
                value->contains(QLatin1Char('\\')))
                return fail(QStringLiteral("--suffix must be a non-empty file-name part, "
                                           "like _20240115_093045"));
            a.suffix = *value;
        } else if (name == QLatin1String("--months")) {
            bool ok = false;
            const int n = value->toInt(&ok);
            // Accepts 1 to 1200. isDigits rules out any sign, so "+5" or "-3" fail even if toInt
            // would read them.
            if (!isDigits(*value) || !ok || n < 1 || n > kMaxMonths)
                return fail(QStringLiteral("--months needs a whole number from 1 to %1, not '%2'")
                                .arg(kMaxMonths)
                                .arg(*value));
            a.months = n;
        } else if (name == QLatin1String("--items-per-month")) {
            bool ok = false;
            const int n = value->toInt(&ok);
            // Zero is allowed here, unlike --months, and isDigits keeps negatives out.
            if (!isDigits(*value) || !ok || n > kMaxItemsPerMonth)
                return fail(QStringLiteral("--items-per-month needs a whole number from 0 to "
                                           "%1, not '%2'")
                                .arg(kMaxItemsPerMonth)
                                .arg(*value));
            a.itemsPerMonth = n;
        } else if (name == QLatin1String("--seed")) {
            // Any value that fits in quint64 is accepted. A longer number overflows, makes ok
            // false and is refused.
            bool ok = false;
            const quint64 n = value->toULongLong(&ok);
            if (!isDigits(*value) || !ok)
                return fail(QStringLiteral("--seed needs a whole number from 0 to %1, not '%2'")
                                .arg(std::numeric_limits<quint64>::max())
                                .arg(*value));
            a.seed = n;
        } else if (name == QLatin1String("--end-month")) {
            a.endMonth = parseMonth(*value);
            if (!a.endMonth)
                return fail(
                    QStringLiteral("--end-month needs a month as YYYY-MM, not '%1'").arg(*value));
        }
    }
    // Checked after the loop, so the position of DIR among the options does not matter.
    if (!dir || dir->isEmpty())
        return fail(QStringLiteral("missing DIR"));
    a.dir = *dir;
    // NAME is needed only by restore. Other commands have already refused a second positional
    // word.
    if (a.command == Command::restore) {
        if (!name || name->isEmpty())
            return fail(QStringLiteral("missing NAME of the backup to restore"));
        a.backupName = *name;
    }
    return {a, {}};
}

} // namespace pno::tool
