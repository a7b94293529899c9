// floodrun as a whole program in memory for the tests: a machine with files in memory, the console's
// answers given, the clock at 12-23-26 10:30:00; a batch run writes the print file "out" and the
// punch file "pun".
#pragma once

#include <string>
#include <vector>

#include "floodrun/frontend/command_line.h"
#include "tests/support/program_run.h"

namespace floodrun::harness {

class FloodrunMachine : public program_run::Machine {
public:
    FloodrunMachine() : program_run::Machine(runFloodrun) {}

    // A batch run of `deck` (as the file "deck") with the print file "out" and the punch file "pun".
    program_run::ProgramRun batch(const std::string& deck,
                                  std::vector<std::string> options = {"--notes-read", "--no-list"}) {
        files.add("deck", deck);
        options.push_back("deck");
        options.push_back("out");
        options.push_back("pun");
        return run(options);
    }
    std::string print() const { return files.contents("out"); }
    std::string punch() const { return files.contents("pun"); }
};

}  // namespace floodrun::harness
