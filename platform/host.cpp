// Opening the units of a run by the names the user typed: device names go to the console, the null
// device or the print spooler, every other name is a path handed to the file system as it stands.
#include "platform/host.h"

#include <sstream>

#include "platform/device.h"
#include "platform/failure.h"
#include "platform/printable.h"

namespace platform {

namespace {

// The printer: the whole print file is rendered into memory and handed to the spooler at close.
class SpoolOutput final : public OutputFile {
public:
    SpoolOutput(FileSystem& files, std::string name, Rendering rendering)
        : files_(files),
          name_(std::move(name)),
          inner_(makeStreamOutput(std::make_unique<std::ostream>(&text_), name_, rendering)) {}

    void putRecord(std::string_view text, bool lineEnded) override { inner_->putRecord(text, lineEnded); }

    void close() override {
        if (closed_) return;
        closed_ = true;
        inner_->close();
        if (!files_.spool(text_.str()))
            throw SystemFailure(printable(name_) + ": the print spooler did not take the print file");
    }

    const std::string& name() const override { return name_; }

private:
    FileSystem& files_;
    std::string name_;
    std::stringbuf text_;
    std::unique_ptr<OutputFile> inner_;
    bool closed_ = false;
};

}  // namespace

std::unique_ptr<OutputFile> makeSpoolOutput(FileSystem& files, std::string name, Rendering rendering) {
    return std::make_unique<SpoolOutput>(files, std::move(name), rendering);
}

void reportLine(Host& host, std::string_view line) {
    try {
        host.console.flush();
    } catch (const SystemFailure&) {
        // a console that cannot be written has its own line
    }
    host.error << line << '\n';
    host.error.flush();
}

std::unique_ptr<DeckReader> openDeck(Host& host, std::string_view name) {
    std::string path(name);
    switch (deviceOf(path)) {
        case Device::Null: return DeckReader::fromText(std::string(), path);
        case Device::Console: {
            // Standard input shared with the dialog; it cannot be rewound unless it is a file. Standard
            // input that cannot be read is refused here rather than taken for an empty deck.
            std::string refused = host.files.whyNotAConsoleDeck();
            if (!refused.empty()) throw SystemFailure("cannot open input deck '" + printable(path) + "': " + refused);
            auto deck = std::make_unique<DeckReader>(std::make_unique<std::istream>(host.console.input().rdbuf()),
                                                     path);
            deck->endAtEveryCtrlZ();
            return deck;
        }
        case Device::Printer:
            throw SystemFailure("cannot open input deck '" + printable(path) + "': the printer cannot be read");
        case Device::File: break;
    }
    std::unique_ptr<std::istream> stream = host.files.openForReading(path);
    if (!stream)
        throw SystemFailure("cannot open input deck '" + printable(path) + "': " + host.files.lastFailure());
    return std::make_unique<DeckReader>(std::move(stream), path);
}

std::string outputRefusal(Host& host, std::string_view name) {
    std::string path(name);
    switch (deviceOf(path)) {
        case Device::Console:
        case Device::Null: return {};
        case Device::Printer:
            if (!host.files.hasSpooler()) return "cannot open '" + printable(path) + "': no print spooler on this system";
            return {};
        case Device::File: break;
    }
    std::string why = host.files.whyNotWritable(path);
    if (why.empty()) return {};
    return "cannot create output file '" + printable(path) + "': " + why;
}

std::unique_ptr<OutputFile> openOutput(Host& host, std::string_view name, Rendering rendering) {
    std::string path(name);
    switch (deviceOf(path)) {
        case Device::Console: return makeConsoleOutput(host.console, path, rendering);
        case Device::Null: return makeNullOutput(path);
        case Device::Printer:
            if (!host.files.hasSpooler())
                throw SystemFailure("cannot open '" + printable(path) + "': no print spooler on this system");
            return makeSpoolOutput(host.files, path, rendering);
        case Device::File: break;
    }
    std::unique_ptr<std::ostream> stream = host.files.openForWriting(path);
    if (!stream)
        throw SystemFailure("cannot create output file '" + printable(path) + "': " + host.files.lastFailure());
    return makeStreamOutput(std::move(stream), path, rendering);
}

}  // namespace platform
