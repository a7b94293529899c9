// The console dialog: lines written with carriage control, prompts that leave the cursor on the prompt
// line, answers read from standard input, and one overprinting progress line.
#pragma once

#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include "layout/record.h"

namespace platform {

// Console lines carry a carriage-control character first, as print lines do: blank = next line,
// '0' = one empty line first, '1' = a new screen (an empty line here), '+' = a carriage return
// (the line overprints the one before). A record that is not ended (a prompt) leaves the cursor after
// it; the answer's line end moves on. The console owns standard output: a print or punch file named CON
// writes through it, so that lines, prompts and the progress line never tear each other.
class Console final : public layout::RecordSink {
public:
    Console(std::istream& in, std::ostream& out);
    ~Console() override;

    void putRecord(std::string_view text, bool lineEnded) override;

    // One answer line, without its line end (a trailing CR dropped). The end of standard input throws
    // EndOfInput with a clear message naming the question that was open.
    std::string readAnswer();

    // The overprinting progress line: replaces whatever the current line shows.
    void progress(std::string_view text);

    // A line without carriage control, as it stands (a punch file named CON).
    void putPlain(std::string_view text);

    // Ends an open line and flushes. Never throws: a failure to write is kept for writeFailure().
    void finish();
    // Passes what is written to the terminal; a failure to write throws SystemFailure.
    void flush();

    // The line that says standard output could not be written, or empty while every write succeeded.
    // After the first failure (which throws SystemFailure from the write that met it) nothing more is
    // written, so closing the units on the way out cannot fail a second time.
    const std::string& writeFailure() const { return failure_; }

    // Standard input itself, for an input deck named CON.
    std::istream& input() { return in_; }

private:
    void startLine(char control);
    void flushNowAndThen();
    // Throws when the last writes did not reach standard output (a full disk, a closed descriptor, a
    // pipe whose reader has gone).
    void check();

    std::istream& in_;
    std::ostream& out_;
    bool lineOpen_ = false;    // text written on the current line, its line end not yet written
    bool promptOpen_ = false;  // the open line is a prompt: the answer's Enter ends it
    size_t openLength_ = 0;    // characters the open line shows (to blank out a longer progress line)
    std::string prompt_;       // the open question, named when standard input ends
    std::string answer_;
    std::string failure_;
    std::chrono::steady_clock::time_point lastFlush_{};  // the epoch: the first line is passed at once
};

}  // namespace platform
