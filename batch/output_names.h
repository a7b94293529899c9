// The names of a deck's outputs, and the check, before anything runs, that no two decks would write
// the same files and that no deck would be written over by the outputs of the batch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "batch/deck_list.h"
#include "platform/disk_files.h"

namespace batch {

// The deck name its outputs are named by: the file name of the path without its last extension
// ("studies/mill.dat" gives "mill"); a file name that is all extension (".dat") is kept whole.
// Empty for a path without a file name ("studies/") and where the name would be "." or ".."
// ("...dat"): its export folder would be the output folder itself or the one above it.
std::string deckName(const std::string& path);

struct NameCheck {
    uint64_t decks = 0;                 // the decks of the list
    std::vector<std::string> problems;  // one line each; none when every output name is unique
    // Every deck of the list that exists, by identity (sorted): no output may be one of them.
    std::vector<platform::FileIdentity> deckIdentities;
};

// Reads the list once, holding about 32 bytes a deck (a hash of its name and what it is, and its
// identity), and reads it a second time only to name the decks of a clash.
// With `withReport` the deck pages (x.html) and the batch page (report.html) are outputs too.
NameCheck checkOutputNames(DeckList& list, const std::string& outFolder, bool withReport = false);

}  // namespace batch
