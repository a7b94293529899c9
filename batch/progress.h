// The progress line of a batch on a terminal (decks done of the total, decks per second, time left)
// and its final line, which is all a pipe gets.
#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

namespace batch {

class Progress {
public:
    Progress(std::ostream& out, bool terminal, bool quiet, uint64_t total);
    // Decks done so far: the line is redrawn in place, a few times a second at most.
    void show(uint64_t done);
    // Takes the progress line off the terminal, so that a line of standard error can take its place;
    // the next show() draws it again.
    void clear();
    // Clears the progress line and writes the final one.
    void finish(uint64_t normal, uint64_t cancelled, uint64_t failed);
    double seconds() const;

private:
    std::ostream& out_;
    bool terminal_;
    bool quiet_;
    uint64_t total_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastShown_;
    size_t shownWidth_ = 0;
};

// "1234 of 10000 decks, 812.3 decks/s, 0:11 left": what the line says at `done` after `seconds`.
std::string progressText(uint64_t done, uint64_t total, double seconds);
// "10000 decks in 12.3 s, 812.3 decks/s: 9990 ended normally, 8 with cancelled jobs, 2 failed".
std::string finalText(uint64_t normal, uint64_t cancelled, uint64_t failed, double seconds);

}  // namespace batch
