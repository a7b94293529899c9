// The floodrun program's entry: the console dialog, or the batch answers of the command line, and the
// run or runs they ask for, each run by the engine.
#pragma once

#include <string>
#include <vector>

#include "platform/host.h"

namespace floodrun {

// The program: `args` are the command-line arguments after the program name. No arguments: the
// console dialog, the runs and the run-again question. `[--no-list] [--notes-read] DECK [PRINT
// [PUNCH]]`: one run in batch. Returns 0 for a normal end, 1 when fatal data errors cancelled a job,
// 2 for a failure of the system or a bad command line.
int runFloodrun(const std::vector<std::string>& args, platform::Host& host);

}  // namespace floodrun
