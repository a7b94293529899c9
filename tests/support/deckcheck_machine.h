// deckcheck as a whole program in memory for the tests: a machine with files in memory, the console's
// answers given, the clock at 12-23-26 05:30:00; a batch check lists "deck.dat" on "check.lst".
#pragma once

#include <string>

#include "deckcheck/mainck.h"
#include "tests/support/program_run.h"

namespace deckcheck_test {

// The date and time of every check here, as the listing headers of the tests show them.
inline platform::Stamp checkStamp() { return platform::Stamp{"12-23-26", "05:30:00"}; }

class DeckcheckMachine : public program_run::Machine {
public:
    DeckcheckMachine() : program_run::Machine(deckcheck::runDeckcheck, checkStamp()) {}

    // A batch check of `deck` (as the file "deck.dat") listed on "check.lst".
    program_run::ProgramRun check(const std::string& deck) {
        files.add("deck.dat", deck);
        return run({"deck.dat", "check.lst"});
    }
    std::string listing(const std::string& name = "check.lst") const { return files.contents(name); }
};

}  // namespace deckcheck_test
