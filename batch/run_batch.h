// floodrun-batch as a whole: the command line, the check of the output names, the decks through the
// worker threads, the two tables and the final line.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "batch/run_deck.h"

namespace batch {

struct BatchEnd {
    int status = 0;        // 0 every deck normal, 1 one had cancelled jobs, 2 one failed or the batch did
    bool givenUp = false;  // a deck was given up: its thread still runs, so the process must end at once
};

// `terminal`: standard output is a terminal, where the progress line is drawn.
BatchEnd runBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool terminal,
                  const DeckRunner& runner = runThroughLibrary);

}  // namespace batch
