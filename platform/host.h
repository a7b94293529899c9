// What a run of either program gets from the machine: console streams, the clock and the file system.
// The programs touch nothing else, so a test or a fuzz target can run them wholly in memory.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    // Whether there is a print spooler at all, so that a printer unit is refused when it is opened
    // rather than when the run is over.
    virtual bool hasSpooler() const { return true; }
    // Why the last openForReading or openForWriting gave nullptr, in a few words
    // ("no such file or directory", "is a directory", "permission denied").
    virtual std::string lastFailure() const { return "cannot be opened"; }
    // Creates the directory `path` and any missing parents. True when, afterwards, it is a directory
    // in which files can be created; otherwise false, with lastFailure() saying why.
    virtual bool makeDirectory(const std::string& path) {
        (void)path;
        return false;
    }
    // The entries of directory `path` (without "." and ".."), each with whether it is a directory.
    // False, with lastFailure() saying why, when it cannot be read. A file system that keeps no
    // directories has none to list.
    struct DirectoryEntry {
        std::string name;
        bool directory = false;
    };
    virtual bool listDirectory(const std::string& path, std::vector<DirectoryEntry>& entries) {
        (void)path;
        entries.clear();
        return true;
    }
    // Removes the file `path`, never a directory. False, with lastFailure() saying why, when it cannot.
    virtual bool removeFile(const std::string& path) {
        (void)path;
        return false;
    }
};

// The real disk; the spooler is `lpr` when it exists, started with a fixed argument list, no shell.
class DiskFileSystem final : public FileSystem {
public:
    std::unique_ptr<std::istream> openForReading(const std::string& path) override;
    std::unique_ptr<std::ostream> openForWriting(const std::string& path) override;
    bool spool(const std::string& text) override;
    bool hasSpooler() const override;
    std::string lastFailure() const override { return lastFailure_; }
    bool makeDirectory(const std::string& path) override;
    bool listDirectory(const std::string& path, std::vector<DirectoryEntry>& entries) override;
    bool removeFile(const std::string& path) override;

    // A file on the disk: its device and inode.
    using FileKey = std::pair<uint64_t, uint64_t>;

private:
    std::string lastFailure_ = "cannot be opened";
    // The files open for reading, so that an output file is never created over an input deck that is
    // still being read. Shared with the streams, which remove themselves when they are closed.
    std::shared_ptr<std::multiset<FileKey>> openInputs_ = std::make_shared<std::multiset<FileKey>>();
    // The files open for writing, so that one file named for two units (print and punch) is refused
    // rather than written by both, each over the other's lines.
    std::shared_ptr<std::multiset<FileKey>> openOutputs_ = std::make_shared<std::multiset<FileKey>>();
};

// Files held in memory: what was written stays readable through contents() after the output is closed.
class MemoryFileSystem final : public FileSystem {
public:
    void add(const std::string& path, std::string text) { files_[path] = std::move(text); }
    // The text of a file (written or added); empty when there is none.
    std::string contents(const std::string& path) const;
    bool exists(const std::string& path) const { return files_.count(path) != 0; }
    bool isDirectory(const std::string& path) const { return directories_.count(path) != 0; }
    const std::string& spooled() const { return spooled_; }

    // The file system must outlive the streams it opens.
    std::unique_ptr<std::istream> openForReading(const std::string& path) override;
    std::unique_ptr<std::ostream> openForWriting(const std::string& path) override;
    bool spool(const std::string& text) override {
        if (!spoolerPresent_) return false;
        spooled_ += text;
        return true;
    }
    bool hasSpooler() const override { return spoolerPresent_; }
    std::string lastFailure() const override { return lastFailure_; }
    // A directory is refused where a file of that name is held; it is only remembered otherwise.
    bool makeDirectory(const std::string& path) override;
    // The files and directories held below `path`: a directory is any remembered one, or any prefix of
    // a file's path.
    bool listDirectory(const std::string& path, std::vector<DirectoryEntry>& entries) override;
    bool removeFile(const std::string& path) override;
    // A machine without a print spooler (tests of the printer refusal).
    void removeSpooler() { spoolerPresent_ = false; }

private:
    std::map<std::string, std::string> files_;
    std::set<std::string> directories_;
    std::string lastFailure_ = "no such file or directory";
    // The paths open for writing: a second unit on the same file is refused, as on the disk.
    std::shared_ptr<std::multiset<std::string>> openOutputs_ = std::make_shared<std::multiset<std::string>>();
    std::string spooled_;
    bool spoolerPresent_ = true;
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

// The printer unit: the rendered text is collected and handed to the spooler when the unit is closed.
std::unique_ptr<OutputFile> makeSpoolOutput(FileSystem& files, std::string name, Rendering rendering);

}  // namespace platform
