// The decks of a batch, one path at a time: those named on the command line, or the lines of a list
// file read as a stream, so that a list of a million decks costs no more memory than one of ten.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace batch {

class DeckList {
public:
    // The named decks, in order.
    explicit DeckList(const std::vector<std::string>& decks) : named_(&decks) {}
    // The lines of `listFile`, in order; blank lines are skipped and a CR before the line end is
    // dropped; every other byte belongs to the path. Paths are taken as typed: a relative one is
    // relative to the current folder. A line holding a NUL byte ends the list as a failure (a name
    // cannot hold one: it would be cut there, and the rest of the line lost).
    explicit DeckList(std::string listFile) : listFile_(std::move(listFile)) {}
    ~DeckList();
    DeckList(const DeckList&) = delete;
    DeckList& operator=(const DeckList&) = delete;

    // Starts again from the first deck. False, with failure() saying why, when the list cannot be read.
    // A list that is not a regular file (a pipe, standard input) is read once, at the first open,
    // into a temporary file that the later passes read.
    bool open();
    // The next deck, or nothing at the end of the list (or when reading it failed: see failure()).
    std::optional<std::string> next();
    // Why the list could not be read to its end; empty when it was.
    const std::string& failure() const { return failure_; }

private:
    bool copyOnce(std::FILE* source);

    const std::vector<std::string>* named_ = nullptr;
    size_t position_ = 0;
    std::string listFile_;
    std::FILE* list_ = nullptr;  // the list being read
    std::FILE* copy_ = nullptr;  // a list that is not a regular file, as read at the first open
    char* line_ = nullptr;       // getline's buffer
    size_t room_ = 0;
    std::string failure_;
};

}  // namespace batch
