/*
 * Declares one entry point per tool command; each takes the parsed arguments and returns an Exit
 * value as the process status.
 */
#pragma once

#include "arguments.h"

namespace pno::tool {

// Exit status of every command.
enum Exit { kExitOk = 0, kExitProblem = 1, kExitUsage = 2 };

int runCheck(const Arguments& args);
int runExport(const Arguments& args);
int runRewrite(const Arguments& args);
int runSample(const Arguments& args);
int runBackups(const Arguments& args);
int runRestore(const Arguments& args);

} // namespace pno::tool
