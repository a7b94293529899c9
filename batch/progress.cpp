// The progress line of a batch, drawn over itself with a carriage return on a terminal and never
// written to a pipe or a file, and the final line with the counts of every kind of end.
#include "batch/progress.h"

#include <cmath>
#include <cstdio>

namespace batch {

namespace {

// At most four redraws a second; show() exempts the last deck from the wait.
constexpr auto REDRAW = std::chrono::milliseconds(250);

// A time of zero gives "0.0" instead of a division by zero.
std::string rate(uint64_t decks, double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds > 0.0 ? double(decks) / seconds : 0.0);
    return text;
}

}  // namespace

std::string progressText(uint64_t done, uint64_t total, double seconds) {
    std::string text =
        std::to_string(done) + " of " + std::to_string(total) + " decks, " + rate(done, seconds) + " decks/s";
    // The guards keep `done` from dividing as zero and the unsigned `total - done` from wrapping.
    if (done > 0 && done < total && seconds > 0.0) {
        // The decks left are taken to run at the average pace so far: 250 of 1000 done in 50 s
        // leaves 750 * 50 / 250 = 150 s, shown as "2:30". Minutes are not folded into hours, so
        // 3700 s reads "61:40".
        const long left = std::lround(double(total - done) * seconds / double(done));
        char clock[32];
        std::snprintf(clock, sizeof clock, ", %ld:%02ld left", left / 60, left % 60);
        text += clock;
    }
    return text;
}

std::string finalText(uint64_t normal, uint64_t cancelled, uint64_t failed, double seconds) {
    const uint64_t all = normal + cancelled + failed;
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", seconds);
    return std::to_string(all) + (all == 1 ? " deck" : " decks") + " in " + time + " s, " + rate(all, seconds) +
           " decks/s: " + std::to_string(normal) + " ended normally, " + std::to_string(cancelled) +
           " with cancelled jobs, " + std::to_string(failed) + " failed";
}

// `lastShown_` is set from `start_`, which must stay declared before it. The first line thus waits
// one redraw interval.
Progress::Progress(std::ostream& out, bool terminal, bool quiet, uint64_t total)
    : out_(out),
      terminal_(terminal),
      quiet_(quiet),
      total_(total),
      start_(std::chrono::steady_clock::now()),
      lastShown_(start_) {}

double Progress::seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void Progress::show(uint64_t done) {
    if (!terminal_ || quiet_) return;
    const auto now = std::chrono::steady_clock::now();
    if (done < total_ && now - lastShown_ < REDRAW) return;
    lastShown_ = now;
    const std::string text = progressText(done, total_, seconds());
    out_ << '\r' << text;
    if (text.size() < shownWidth_) out_ << std::string(shownWidth_ - text.size(), ' ');
    shownWidth_ = text.size();
    out_.flush();
}

void Progress::clear() {
    // A width of 0 means no line is on the terminal, which makes a repeated clear() harmless.
    if (!terminal_ || shownWidth_ == 0) return;
    out_ << '\r' << std::string(shownWidth_, ' ') << '\r';
    out_.flush();
    shownWidth_ = 0;
}

void Progress::finish(uint64_t normal, uint64_t cancelled, uint64_t failed) {
    if (quiet_) return;
    // Cleared first, since the final line does not pad itself over a longer progress line.
    clear();
    out_ << finalText(normal, cancelled, failed, seconds()) << '\n';
    out_.flush();
}

}  // namespace batch
