// floodrun-batch as a whole: the command line, the check of the output names, the decks through the
// worker threads, the two tables and the final line.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "batch/run_deck.h"

namespace batch {

struct BatchEnd {
    int status = 0;        // 0 every deck normal, 1 one had cancelled jobs, 2 one failed or the batch did,
                           // 128 + the signal when SIGINT or SIGTERM stopped it
    bool givenUp = false;  // a deck was given up: its thread still runs, so the process must end at once
};

// `terminal`: standard output is a terminal, where the progress line is drawn. `stopSignal`, asked a
// few times a second, gives the signal that asks the batch to stop, or 0.
BatchEnd runBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool terminal,
                  const DeckRunner& runner = runThroughLibrary, const std::function<int()>& stopSignal = {});

}  // namespace batch
