// Opening the units of a run by the names the user typed: device names go to the console, the null
// device or the print spooler, every other name is a path handed to the file system as it stands.
#include "platform/host.h"

#include <sstream>

#include "deckmodel/deck_toml.h"
#include "platform/device.h"
#include "platform/failure.h"
#include "platform/printable.h"

namespace platform {

namespace {

// The printer: the print file is rendered into the spool file as it is printed and handed to the
// spooler when the unit is closed.
class SpoolOutput final : public OutputFile {
public:
    SpoolOutput(std::unique_ptr<SpoolFile> file, std::string name, Rendering rendering)
        : file_(std::move(file)),
          name_(std::move(name)),
          inner_(makeStreamOutput(std::make_unique<std::ostream>(file_->text().rdbuf()), name_, rendering)) {}

    void putRecord(std::string_view text, bool lineEnded) override { inner_->putRecord(text, lineEnded); }

    void close() override {
        if (closed_) return;
        closed_ = true;
        inner_->close();
        if (!file_->send()) throw SystemFailure(printable(name_) + ": the print spooler did not take the print file");
    }

    const std::string& name() const override { return name_; }

private:
    std::unique_ptr<SpoolFile> file_;
    std::string name_;
    std::unique_ptr<OutputFile> inner_;
    bool closed_ = false;
};

// A print file held in memory until it is handed to the file system's spool().
class MemorySpoolFile final : public SpoolFile {
public:
    explicit MemorySpoolFile(FileSystem& files) : files_(files), stream_(&text_) {}
    std::ostream& text() override { return stream_; }
    bool send() override { return files_.spool(text_.str()); }

private:
    FileSystem& files_;
    std::stringbuf text_;
    std::ostream stream_;
};

// Opens the spool file for the printer unit `path`, or throws the line that says why there is none.
std::unique_ptr<SpoolFile> openSpoolFile(Host& host, const std::string& path) {
    if (!host.files.hasSpooler())
        throw SystemFailure("cannot open '" + printable(path) + "': no print spooler on this system");
    std::unique_ptr<SpoolFile> file = host.files.openSpoolFile();
    if (!file) throw SystemFailure("cannot open '" + printable(path) + "': " + host.files.lastFailure());
    return file;
}

}  // namespace

std::unique_ptr<SpoolFile> FileSystem::openSpoolFile() { return std::make_unique<MemorySpoolFile>(*this); }

bool FileSystem::writeWhole(const std::string& path, std::string_view text, std::string& why) {
    const std::string temporary = path + ".part";
    std::unique_ptr<std::ostream> stream = openForWriting(temporary);
    if (!stream) {
        why = lastFailure();
        return false;
    }
    stream->write(text.data(), static_cast<std::streamsize>(text.size()));
    stream->flush();
    const bool good = static_cast<bool>(*stream);
    stream.reset();
    if (good && renameFile(temporary, path)) return true;
    why = good ? lastFailure() : std::string("cannot be written");
    removeFile(temporary);
    return false;
}

std::unique_ptr<OutputFile> makeSpoolOutput(std::unique_ptr<SpoolFile> file, std::string name, Rendering rendering) {
    return std::make_unique<SpoolOutput>(std::move(file), std::move(name), rendering);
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

namespace {

// A deck in TOML read as the cards it converts to. The file stays open as long as the deck is read,
// so that no output of the run can be created over it.
class TomlDeckStream final : public std::istringstream {
public:
    TomlDeckStream(std::string cards, std::unique_ptr<std::istream> file)
        : std::istringstream(std::move(cards)), file_(std::move(file)) {}

private:
    std::unique_ptr<std::istream> file_;
};

// The deck of a TOML file: read as its cards, each record's messages naming its TOML line too.
std::unique_ptr<DeckReader> tomlDeck(std::unique_ptr<std::istream> file, const std::string& path) {
    std::ostringstream bytes;
    bytes << file->rdbuf();
    if (file->bad()) throw SystemFailure("cannot read input deck '" + printable(path) + "'");
    std::shared_ptr<const deckmodel::Deck> deck;
    try {
        deck = std::make_shared<const deckmodel::Deck>(deckmodel::fromToml(bytes.str()));
    } catch (const deckmodel::TomlError& e) {
        throw SystemFailure(printable(path) + ": line " + std::to_string(e.line()) + ": " + printable(e.what()));
    }
    auto reader = std::make_unique<DeckReader>(std::make_unique<TomlDeckStream>(deck->cards(), std::move(file)), path);
    reader->describePlaces(
        [deck](int64_t record, int32_t column) { return deckmodel::tomlPlace(*deck, record, column); });
    return reader;
}

}  // namespace

std::unique_ptr<DeckReader> openDeck(Host& host, std::string_view name) {
    std::string path(name);
    switch (deviceOf(path)) {
        case Device::Null: return DeckReader::fromText(std::string(), path);
        case Device::Console: {
            // Standard input shared with the dialog; it cannot be rewound unless it is a file. Standard
            // input that cannot be read is refused here rather than taken for an empty deck.
            std::string refused = host.files.whyNotAConsoleDeck();
            if (!refused.empty()) throw SystemFailure("cannot open input deck '" + printable(path) + "': " + refused);
            auto deck =
                std::make_unique<DeckReader>(std::make_unique<std::istream>(host.console.input().rdbuf()), path);
            deck->endAtEveryCtrlZ();
            return deck;
        }
        case Device::Printer:
            throw SystemFailure("cannot open input deck '" + printable(path) + "': the printer cannot be read");
        case Device::File: break;
    }
    std::unique_ptr<std::istream> stream = host.files.openForReading(path);
    if (!stream) throw SystemFailure("cannot open input deck '" + printable(path) + "': " + host.files.lastFailure());
    if (deckmodel::isTomlName(path)) return tomlDeck(std::move(stream), path);
    return std::make_unique<DeckReader>(std::move(stream), path);
}

std::string openDeckOrSayWhy(Host& host, std::string_view name, std::unique_ptr<DeckReader>& deck) {
    try {
        deck = openDeck(host, name);
    } catch (const SystemFailure& e) {
        return e.what();
    }
    return {};
}

std::string outputRefusal(Host& host, std::string_view name) {
    std::string path(name);
    switch (deviceOf(path)) {
        case Device::Console:
        case Device::Null: return {};
        case Device::Printer:
            // The spool file is made and let go again: a spooler without a temporary folder is found here.
            try {
                openSpoolFile(host, path);
            } catch (const SystemFailure& e) {
                return e.what();
            }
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
        case Device::Printer: return makeSpoolOutput(openSpoolFile(host, path), path, rendering);
        case Device::File: break;
    }
    std::unique_ptr<std::ostream> stream = host.files.openForWriting(path);
    if (!stream)
        throw SystemFailure("cannot create output file '" + printable(path) + "': " + host.files.lastFailure());
    return makeStreamOutput(std::move(stream), path, rendering);
}

}  // namespace platform
