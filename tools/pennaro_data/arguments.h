#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace pno::tool {

enum class Command { help, version, check, exportJson, rewrite, sample, backups, restore };

struct Arguments {
    Command command = Command::help;
    QString dir;
    std::optional<QString> suffix;
    QString backupName; // restore only
    // sample only
    int months = 24;
    int itemsPerMonth = 6;
    quint64 seed = 1;
    std::optional<QDate> endMonth;
};

struct ParsedArguments {
    std::optional<Arguments> arguments; // nothing: `error` says what is wrong
    QString error;
};

// Reads the command line without the program name.
[[nodiscard]] ParsedArguments parseArguments(const QStringList& args);

[[nodiscard]] QString usageText();

} // namespace pno::tool
