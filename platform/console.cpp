// The console dialog: banner and message lines with carriage control, prompts that leave the cursor on
// the prompt line, answers read from standard input, and the one overprinting progress line.
#include "platform/console.h"

#include <istream>
#include <ostream>

#include "platform/failure.h"

namespace platform {

namespace {

// An answer longer than this is cut, so a runaway input line never grows memory; no question of the
// system takes more than a file name.
constexpr size_t MAX_ANSWER = 256;
// How long a line written may wait before it is passed to the terminal.
constexpr std::chrono::milliseconds FLUSH_INTERVAL{100};

}  // namespace

Console::Console(std::istream& in, std::ostream& out) : in_(in), out_(out) {
    prompt_.reserve(128);
    answer_.reserve(MAX_ANSWER);
}

Console::~Console() { finish(); }

// Ends the open line as the carriage control of the next one asks: a new line, an empty line first,
// or a carriage return so that the new text overprints the line shown.
void Console::startLine(char control) {
    if (control == '+') {
        if (lineOpen_) out_ << '\r';
        return;
    }
    if (lineOpen_) out_ << '\n';
    if (control == '0' || control == '1') out_ << '\n';  // a new screen is shown as one empty line
    openLength_ = 0;
}

void Console::check() {
    if (out_.good() || !failure_.empty()) return;
    failure_ = "cannot write to standard output (the disk may be full, or the program reading it has ended)";
    throw SystemFailure(failure_);
}

void Console::putRecord(std::string_view text, bool lineEnded) {
    if (!failure_.empty()) return;
    char control = text.empty() ? ' ' : text[0];
    std::string_view body = text.empty() ? text : text.substr(1);
    bool overprint = control == '+' && lineOpen_;
    startLine(control);
    out_ << body;
    // A line that overprints a longer one on the screen blanks out the rest of it, so the closing
    // message never shows the tail of the progress line it replaces.
    if (overprint)
        for (size_t i = body.size(); i < openLength_; ++i) out_ << ' ';
    lineOpen_ = true;
    promptOpen_ = !lineEnded;
    if (body.size() > openLength_) openLength_ = body.size();
    if (promptOpen_) {
        size_t first = body.find_first_not_of(' ');
        size_t last = body.find_last_not_of(' ');
        if (first == std::string_view::npos) prompt_.clear();
        else prompt_.assign(body.substr(first, last - first + 1));
        out_.flush();  // the question shows before the answer is waited for
        check();
        return;
    }
    flushNowAndThen();
}

void Console::putPlain(std::string_view text) {
    if (!failure_.empty()) return;
    startLine(' ');
    out_ << text;
    lineOpen_ = true;
    promptOpen_ = false;
    openLength_ = text.size();
    flushNowAndThen();
}

std::string Console::readAnswer() {
    // A line that was ended (not a prompt) gets its line end now, so the answer is typed below it.
    if (lineOpen_ && !promptOpen_) {
        out_ << '\n';
        lineOpen_ = false;
        openLength_ = 0;
    }
    if (failure_.empty()) {
        out_.flush();
        check();
    }
    answer_.clear();
    std::streambuf* buffer = in_.rdbuf();
    bool gotAny = false;
    for (;;) {
        int c = buffer == nullptr ? std::char_traits<char>::eof() : buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in_.setstate(std::ios::eofbit);
            if (!gotAny) {
                // The open line stays open: finish() ends it before the failure line is printed.
                std::string message = "end of standard input while waiting for an answer";
                if (promptOpen_ && !prompt_.empty()) message += " to \"" + prompt_ + "\"";
                throw EndOfInput(message);
            }
            break;  // a last answer without its line end
        }
        gotAny = true;
        if (c == '\n') break;
        if (answer_.size() < MAX_ANSWER) answer_.push_back(static_cast<char>(c));
    }
    if (!answer_.empty() && answer_.back() == '\r') answer_.pop_back();
    // The user's Enter has ended the prompt's line.
    lineOpen_ = false;
    promptOpen_ = false;
    openLength_ = 0;
    return answer_;
}

void Console::progress(std::string_view text) {
    if (!failure_.empty()) return;
    out_ << '\r' << text;
    // A shorter progress line blanks out what is left of the longer one it replaces.
    for (size_t i = text.size(); i < openLength_; ++i) out_ << ' ';
    if (text.size() > openLength_) openLength_ = text.size();
    lineOpen_ = true;
    promptOpen_ = false;
    flushNowAndThen();
}

// A run shows a line for every operation it computes; passing each to the terminal at once would cost
// more than computing it. The lines are passed on a few times a second instead, and at once before a
// question, at the end of the dialog, and before a failure line (finish).
void Console::flushNowAndThen() {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastFlush_ >= FLUSH_INTERVAL) {
        out_.flush();
        lastFlush_ = now;
    }
    check();
}

void Console::finish() {
    if (!failure_.empty()) return;
    if (lineOpen_) out_ << '\n';
    lineOpen_ = false;
    promptOpen_ = false;
    openLength_ = 0;
    out_.flush();
    try {
        check();
    } catch (const SystemFailure&) {
        // kept in failure_ for the caller that ends the program
    }
}

void Console::flush() {
    if (!failure_.empty()) return;
    out_.flush();
    check();
}

}  // namespace platform
