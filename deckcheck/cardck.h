// The check of what a record holds that is not part of a card image: a tab, a Ctrl-Z that does not
// end the deck, and text beyond column 80.
#pragma once

#include "deckcheck/check_run.h"

namespace deckcheck {

// Writes one diagnostic line per finding of the deck reader on the record read last, after its echo:
// "***" for a tab or a stray Ctrl-Z (the columns after it are read wrongly), "???" for text beyond
// column 80 (which is lost).
void cardck(CheckRun& run);

}  // namespace deckcheck
