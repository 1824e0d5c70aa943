/*
 * Entry point of the pennaro-data tool. It parses the command line, prints help, the version or a
 * usage error itself, and hands every other command to its run function, whose return becomes the
 * exit status.
 */
#include "arguments.h"
#include "commands.h"

#include "version.h"

#include <QCoreApplication>

#include <cstdio>

using namespace pno::tool;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // mid(1) drops the program name so the parser sees only the command and its options.
    const ParsedArguments parsed = parseArguments(app.arguments().mid(1));
    // A parse failure prints the reason and the full usage to stderr and exits with kExitUsage, 2.
    if (!parsed.arguments) {
        std::fprintf(stderr, "pennaro-data: %s\n\n%s", parsed.error.toUtf8().constData(),
                     usageText().toUtf8().constData());
        return kExitUsage;
    }
    const Arguments& args = *parsed.arguments;
    switch (args.command) {
    case Command::help:
        std::fputs(usageText().toUtf8().constData(), stdout);
        return kExitOk;
    case Command::version:
        std::printf("pennaro-data %s\n", pno::kAppVersion);
        return kExitOk;
    case Command::check:
        return runCheck(args);
    case Command::exportJson:
        return runExport(args);
    case Command::rewrite:
        return runRewrite(args);
    case Command::sample:
        return runSample(args);
    case Command::backups:
        return runBackups(args);
    case Command::restore:
        return runRestore(args);
    }
    // Reached only for a command value that no case handles.
    return kExitUsage;
}
