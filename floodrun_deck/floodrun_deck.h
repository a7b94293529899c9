// floodrun-deck: a job deck converted between cards and TOML, shown field by field, and two decks
// compared field by field.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace floodrun_deck {

// Runs the command line `args` (without the program name). Exit status: 0 done (for diff: the decks
// are the same), 1 the decks differ, 2 a failure or a bad command line (one line on `error`).
int runFloodrunDeck(const std::vector<std::string>& args, std::ostream& out, std::ostream& error);

}  // namespace floodrun_deck
