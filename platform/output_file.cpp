// Output units: a print file or listing rendered from carriage control to plain text, a punch file
// written record by record, the console, the null device and the print spooler.
#include "platform/output_file.h"

#include <sstream>

#include "platform/failure.h"
#include "platform/printable.h"

namespace platform {

namespace {

// A print line is at most 132 columns; room for it is reserved once so writing never allocates.
constexpr size_t LINE_ROOM = 256;

// The '+' line's non-blank characters take their columns in the line held; an underscore (the
// underlining of a title) never replaces a character that is already there.
void overprintLine(std::string& line, std::string_view over) {
    for (size_t i = 0; i < over.size(); ++i) {
        char c = over[i];
        if (c == ' ') continue;
        if (i >= line.size()) line.resize(i + 1, ' ');
        if (c == '_' && line[i] != ' ') continue;
        line[i] = c;
    }
}

// Carriage control or plain records onto a byte stream. The last line is held back until the next
// record shows whether a '+' line is to be merged into it. The text is gathered in a chunk and passed
// to the stream a chunk at a time, not line by line.
class StreamRenderer {
public:
    StreamRenderer(std::ostream& out, Rendering rendering) : out_(out), rendering_(rendering) {
        pending_.reserve(LINE_ROOM);
        chunk_.reserve(CHUNK_ROOM + LINE_ROOM);
    }

    void put(std::string_view text) {
        if (rendering_ == Rendering::Plain) {
            chunk_.append(text);
            chunk_.push_back('\n');
            passFullChunk();
            return;
        }
        // A record that does not start with a known control character (an empty one too) is a blank.
        char control = text.empty() ? ' ' : text[0];
        std::string_view body = text.empty() ? text : text.substr(1);
        if (control == '+' && hasPending_) {
            overprintLine(pending_, body);
            return;
        }
        writePending();
        // The file starts on a new page anyway: a form feed is written only between pages, so the
        // file does not open with an empty page.
        if (control == '1' && written_) chunk_.push_back('\f');
        if (control == '0') chunk_.push_back('\n');
        pending_.assign(body);
        hasPending_ = true;
        passFullChunk();
    }

    void writePending() {
        if (!hasPending_) return;
        size_t end = pending_.find_last_not_of(' ');
        chunk_.append(pending_.data(), end == std::string::npos ? 0 : end + 1);
        chunk_.push_back('\n');
        hasPending_ = false;
        written_ = true;
    }

    // Everything rendered so far, the line held back included, to the stream.
    void writeAll() {
        writePending();
        passChunk();
    }

private:
    // A chunk goes out in one write (the stream passes a write larger than its own 8 KB buffer
    // straight on). The file system takes a large write into its cache in large pieces: 140 KB of
    // print took 80 us to create and write in 32 KB writes, 133 us in 8 KB ones; the pages of a
    // still larger chunk cost about what they would save.
    static constexpr size_t CHUNK_ROOM = 32768;

    void passFullChunk() {
        if (chunk_.size() >= CHUNK_ROOM) passChunk();
    }
    void passChunk() {
        out_.write(chunk_.data(), static_cast<std::streamsize>(chunk_.size()));
        chunk_.clear();
    }

    std::ostream& out_;
    Rendering rendering_;
    std::string pending_;
    std::string chunk_;
    bool hasPending_ = false;
    bool written_ = false;
};

std::string writeFailure(const std::string& name) {
    return "cannot write to '" + printable(name) + "' (the disk may be full or the device not ready)";
}

class StreamOutput final : public OutputFile {
public:
    StreamOutput(std::unique_ptr<std::ostream> stream, std::string name, Rendering rendering)
        : stream_(std::move(stream)), name_(std::move(name)), renderer_(*stream_, rendering) {}

    ~StreamOutput() override {
        // Closed without close() (a failure is on its way out): keep what was printed, quietly.
        if (!closed_ && !failed_) {
            renderer_.writeAll();
            stream_->flush();
        }
    }

    void putRecord(std::string_view text, bool) override {
        if (closed_) throw SystemFailure("internal error: '" + printable(name_) + "' written after it was closed");
        renderer_.put(text);
        check();
    }

    void close() override {
        if (closed_) return;
        closed_ = true;
        if (failed_) return;
        renderer_.writeAll();
        stream_->flush();
        check();
        stream_.reset();  // a file is closed here, and memory files store their text
    }

    const std::string& name() const override { return name_; }

private:
    void check() {
        if (stream_->good()) return;
        failed_ = true;
        throw SystemFailure(writeFailure(name_));
    }

    std::unique_ptr<std::ostream> stream_;
    std::string name_;
    StreamRenderer renderer_;
    bool closed_ = false;
    bool failed_ = false;
};

// A print file or listing on the console. An overprinting '+' line is merged into the line it
// overprints before that line is shown, as in a print file: on a screen a carriage return followed by
// the overprint's blanks would wipe out the line under it. Prompts and plain records pass at once.
class ConsoleOutput final : public OutputFile {
public:
    ConsoleOutput(Console& console, std::string name, Rendering rendering)
        : console_(console), name_(std::move(name)), rendering_(rendering) {
        pending_.reserve(LINE_ROOM);
        record_.reserve(LINE_ROOM);
    }
    ~ConsoleOutput() override {
        // Closed without close() (a failure is on its way out): the line held is shown if the console
        // still takes it; a console that fails here has its failure reported by the program's end.
        try {
            showPending();
        } catch (const SystemFailure&) {}
    }

    void putRecord(std::string_view text, bool lineEnded) override {
        if (rendering_ == Rendering::Plain) {
            console_.putPlain(text);
            return;
        }
        char control = text.empty() ? ' ' : text[0];
        std::string_view body = text.empty() ? text : text.substr(1);
        if (control == '+' && hasPending_ && lineEnded) {
            overprintLine(pending_, body);
            return;
        }
        showPending();
        if (!lineEnded) {
            console_.putRecord(text, false);
            return;
        }
        control_ = control == '+' ? ' ' : control;
        pending_.assign(body);
        hasPending_ = true;
    }
    // The console stays open for the dialog; closing the unit only makes sure everything is shown.
    void close() override {
        showPending();
        console_.flush();
    }
    const std::string& name() const override { return name_; }

private:
    void showPending() {
        if (!hasPending_) return;
        hasPending_ = false;
        record_.assign(1, control_);
        record_.append(pending_);
        console_.putRecord(record_, true);
    }

    Console& console_;
    std::string name_;
    Rendering rendering_;
    char control_ = ' ';   // carriage control of the line held
    std::string pending_;  // the line held, as merged so far
    std::string record_;   // the record handed to the console
    bool hasPending_ = false;
};

class NullOutput final : public OutputFile {
public:
    explicit NullOutput(std::string name) : name_(std::move(name)) {}
    void putRecord(std::string_view, bool) override {}
    void close() override {}
    const std::string& name() const override { return name_; }

private:
    std::string name_;
};

}  // namespace

std::unique_ptr<OutputFile> makeStreamOutput(std::unique_ptr<std::ostream> stream, std::string name,
                                             Rendering rendering) {
    return std::make_unique<StreamOutput>(std::move(stream), std::move(name), rendering);
}

std::unique_ptr<OutputFile> makeConsoleOutput(Console& console, std::string name, Rendering rendering) {
    return std::make_unique<ConsoleOutput>(console, std::move(name), rendering);
}

std::unique_ptr<OutputFile> makeNullOutput(std::string name) { return std::make_unique<NullOutput>(std::move(name)); }

}  // namespace platform
