// The decks of a batch, one path at a time: those named on the command line, or the lines of a list
// file read as a stream, so that a list of a million decks costs no more memory than one of ten.
#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace batch {

class DeckList {
public:
    // The named decks, in order.
    explicit DeckList(const std::vector<std::string>& decks) : named_(&decks) {}
    // The lines of `listFile`, in order; blank lines are skipped and a CR before the line end is
    // dropped. Paths are taken as typed: a relative one is relative to the current folder.
    explicit DeckList(std::string listFile) : listFile_(std::move(listFile)) {}

    // Starts again from the first deck. False, with failure() saying why, when the list cannot be read.
    bool open();
    // The next deck, or nothing at the end of the list (or when reading it failed: see failure()).
    std::optional<std::string> next();
    // Why the list could not be read to its end; empty when it was.
    const std::string& failure() const { return failure_; }

private:
    const std::vector<std::string>* named_ = nullptr;
    size_t position_ = 0;
    std::string listFile_;
    std::ifstream list_;
    std::string line_;
    std::string failure_;
};

}  // namespace batch
