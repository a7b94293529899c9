// What a run of either program gets from the machine: console streams, the clock and the file system.
// The programs touch nothing else, so a test or a fuzz target can run them wholly in memory.
#pragma once

#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/deck_reader.h"
#include "platform/output_file.h"

namespace platform {

// Opens files by path. Devices (CON, NUL, LPT1, PRN) never reach it.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // An existing, readable regular file, or nullptr (missing, a directory, no permission).
    virtual std::unique_ptr<std::istream> openForReading(const std::string& path) = 0;
    // Created or replaced, or nullptr when it cannot be.
    virtual std::unique_ptr<std::ostream> openForWriting(const std::string& path) = 0;
    // Sends a finished print file to the system's print spooler; false when there is none.
    virtual bool spool(const std::string& text) = 0;
};

// The real disk; the spooler is `lpr` when it exists, started with a fixed argument list, no shell.
class DiskFileSystem final : public FileSystem {
public:
    std::unique_ptr<std::istream> openForReading(const std::string& path) override;
    std::unique_ptr<std::ostream> openForWriting(const std::string& path) override;
    bool spool(const std::string& text) override;
};

// Files held in memory: what was written stays readable through contents() after the output is closed.
class MemoryFileSystem final : public FileSystem {
public:
    void add(const std::string& path, std::string text) { files_[path] = std::move(text); }
    // The text of a file (written or added); empty when there is none.
    std::string contents(const std::string& path) const;
    bool exists(const std::string& path) const { return files_.count(path) != 0; }
    const std::string& spooled() const { return spooled_; }

    std::unique_ptr<std::istream> openForReading(const std::string& path) override;
    std::unique_ptr<std::ostream> openForWriting(const std::string& path) override;
    bool spool(const std::string& text) override { spooled_ += text; return true; }

private:
    std::map<std::string, std::string> files_;
    std::string spooled_;
};

struct Host {
    Console& console;
    std::ostream& error;  // standard error: the one line of a failure of the system
    Clock& clock;
    FileSystem& files;
};

// Opens by a typed name (devices mapped, trailing blanks dropped); failures throw SystemFailure with a
// clear line naming the file.
std::unique_ptr<DeckReader> openDeck(Host& host, std::string_view name);
std::unique_ptr<OutputFile> openOutput(Host& host, std::string_view name, Rendering rendering);

}  // namespace platform
