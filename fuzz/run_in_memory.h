// Runs floodrun or deckcheck wholly in memory on a deck given as bytes: batch answers, the fixed clock,
// a memory file system; keeps everything each program wrote, so that two runs can be compared.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "deckcheck/mainck.h"
#include "floodrun/frontend/command_line.h"
#include "platform/host.h"
#include "tests/support/program_run.h"

namespace fuzz {

// What one run left behind: the exit status, the console, standard error and the files it wrote.
struct Outcome {
    int status = -1;
    std::string console;
    std::string error;
    std::string print;  // floodrun's print file or deckcheck's listing
    std::string punch;  // floodrun's punch file (empty for deckcheck)

    bool operator==(const Outcome&) const = default;
};

// The deck is "deck.dat"; standard input is empty, since a batch run asks nothing. `program` is
// runFloodrun or runDeckcheck; only the one named is linked.
template <typename Program>
Outcome runInMemory(Program program, const std::vector<std::string>& args, const std::string& printName,
                    const std::string& punchName, std::string_view deck) {
    platform::MemoryFileSystem files;
    files.add("deck.dat", std::string(deck));
    const program_run::ProgramRun run = program_run::runProgram(program, args, files);
    Outcome o;
    o.status = run.status;
    o.console = run.console;
    o.error = run.error;
    o.print = files.contents(printName);
    if (!punchName.empty()) o.punch = files.contents(punchName);
    return o;
}

inline Outcome runFloodrunOn(std::string_view deck) {
    return runInMemory(floodrun::runFloodrun, {"deck.dat", "out.txt", "pun.txt"}, "out.txt", "pun.txt", deck);
}
inline Outcome runDeckcheckOn(std::string_view deck) {
    return runInMemory(deckcheck::runDeckcheck, {"deck.dat", "list.txt"}, "list.txt", "", deck);
}

// A documented exit status: 0 normal end, 1 fatal data errors (floodrun) or error lines (deckcheck),
// 2 a failure of the system.
inline bool documentedStatus(int status) { return status == 0 || status == 1 || status == 2; }

}  // namespace fuzz
