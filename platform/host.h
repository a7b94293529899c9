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

// A print file on its way to the print spooler: written while the run prints, handed over at the end.
class SpoolFile {
public:
    virtual ~SpoolFile() = default;
    // Where the print file is written.
    virtual std::ostream& text() = 0;
    // Hands the whole text to the spooler; false when the spooler did not take it.
    virtual bool send() = 0;
};

// Opens files by path. Devices (CON, NUL, LPT1, PRN) never reach it.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // An existing, readable regular file, or nullptr (missing, a directory, no permission).
    virtual std::unique_ptr<std::istream> openForReading(const std::string& path) = 0;
    // Created or replaced, or nullptr when it cannot be.
    virtual std::unique_ptr<std::ostream> openForWriting(const std::string& path) = 0;
    // Sends a finished print file held in memory to the system's print spooler; false when there is none.
    virtual bool spool(const std::string& text) {
        (void)text;
        return false;
    }
    // Where a print file for the spooler is kept while it is printed; nullptr, with lastFailure() saying
    // why, when there is no place for it. Here it is held in memory and handed to spool() at the end; the
    // disk keeps it in a temporary file instead, so a long print costs no memory.
    virtual std::unique_ptr<SpoolFile> openSpoolFile();
    // Whether there is a print spooler at all, so that a printer unit is refused when it is opened
    // rather than when the run is over.
    virtual bool hasSpooler() const { return true; }
    // Why the last openForReading or openForWriting gave nullptr, in a few words
    // ("no such file or directory", "is a directory", "permission denied").
    virtual std::string lastFailure() const { return "cannot be opened"; }
    // Why `path` could not be created or replaced as an output file, or empty when it can: the same
    // refusals as openForWriting, found without creating or truncating anything, so that every output
    // of a run is known to open before the first one replaces an existing file.
    virtual std::string whyNotWritable(const std::string& path) {
        (void)path;
        return {};
    }
    // Whether two names given for outputs are one file (an existing file by its identity, a new one by
    // its path).
    virtual bool sameFile(const std::string& a, const std::string& b) { return a == b; }
    // Why standard input cannot be read as the input deck (closed, a directory, or the very file that
    // standard output writes to, so that the run would read back what it prints); empty when it can.
    virtual std::string whyNotAConsoleDeck() { return {}; }
    // Creates the directory `path` and any missing parents. True when, afterwards, it is a directory
    // in which files can be created; otherwise false, with lastFailure() saying why.
    virtual bool makeDirectory(const std::string& path) {
        (void)path;
        return false;
    }
    // The entries of directory `path` (without "." and ".."), each with whether it is a directory or a
    // symbolic link.
    // False, with lastFailure() saying why, when it cannot be read. A file system that keeps no
    // directories has none to list.
    struct DirectoryEntry {
        std::string name;
        bool directory = false;  // a folder itself, not a link to one
        bool link = false;       // a symbolic link (to a folder or anything else), never followed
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
    // Whether `path` itself is a symbolic link. A file system without links has none.
    virtual bool isSymbolicLink(const std::string& path) {
        (void)path;
        return false;
    }
    // Gives the file `from` the name `to`, replacing a file of that name in one step, so that a file
    // written whole under a temporary name takes the place of the old one only when it is complete.
    // False, with lastFailure() saying why, when it cannot.
    virtual bool renameFile(const std::string& from, const std::string& to) {
        (void)from;
        (void)to;
        return false;
    }
    // Writes `text` as the whole file `path`: under a temporary name beside it, then renamed over it,
    // so that `path` holds either the new text or what it held before, and a failure leaves nothing
    // beside it. Here the temporary name is PATH.part; the disk takes a new hidden name of its own,
    // created exclusively, so that neither a user's file nor a link of that name is ever written
    // through. False, with `why` saying why, when it cannot.
    virtual bool writeWhole(const std::string& path, std::string_view text, std::string& why);
};

// The real disk; the spooler is `lpr` when it exists, started with a fixed argument list, no shell, the
// print file on its standard input.
class DiskFileSystem final : public FileSystem {
public:
    std::unique_ptr<std::istream> openForReading(const std::string& path) override;
    std::unique_ptr<std::ostream> openForWriting(const std::string& path) override;
    // In a temporary file of $TMPDIR (or /tmp), removed from the folder at once.
    std::unique_ptr<SpoolFile> openSpoolFile() override;
    bool hasSpooler() const override;
    std::string lastFailure() const override { return lastFailure_; }
    bool makeDirectory(const std::string& path) override;
    bool listDirectory(const std::string& path, std::vector<DirectoryEntry>& entries) override;
    bool removeFile(const std::string& path) override;
    bool isSymbolicLink(const std::string& path) override;
    bool renameFile(const std::string& from, const std::string& to) override;
    bool writeWhole(const std::string& path, std::string_view text, std::string& why) override;
    std::string whyNotWritable(const std::string& path) override;
    bool sameFile(const std::string& a, const std::string& b) override;
    std::string whyNotAConsoleDeck() override;

    // A file on the disk: its device and inode.
    using FileKey = std::pair<uint64_t, uint64_t>;

    DiskFileSystem();

private:
    // The refusal of an existing file as an output, or empty.
    std::string refusedAsOutput(const FileKey& key) const;

    std::string lastFailure_ = "cannot be opened";
    // The files on standard input and standard output when they are regular files (zero otherwise): an
    // output is never created over the file the dialog or a deck is read from, and a deck is never the
    // file that the console writes to.
    FileKey standardInput_{};
    FileKey standardOutput_{};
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
    bool renameFile(const std::string& from, const std::string& to) override;
    std::string whyNotWritable(const std::string& path) override;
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

// Writes one whole line on standard error (the line end is added), after what the console shows so far
// has been passed on, so that the line stands after the output it concerns on a terminal. Used for the
// failure line of a run and for the conditions a user must see without reading the print file.
void reportLine(Host& host, std::string_view line);

// Opens by a name exactly as given (devices mapped; the dialog drops the blank padding of its answer
// field before it calls these); failures throw SystemFailure with a clear line naming the file.
std::unique_ptr<DeckReader> openDeck(Host& host, std::string_view name);
std::unique_ptr<OutputFile> openOutput(Host& host, std::string_view name, Rendering rendering);
// For a dialog that asks again: opens the deck into `deck` and returns an empty line, or returns the
// line openDeck failed with (and leaves `deck` as it was).
std::string openDeckOrSayWhy(Host& host, std::string_view name, std::unique_ptr<DeckReader>& deck);
// The line openOutput would fail with for `name`, found without creating or truncating anything; empty
// when the output can be opened.
std::string outputRefusal(Host& host, std::string_view name);

// The printer unit: the rendered text is written to `file` and handed to the spooler when the unit is
// closed.
std::unique_ptr<OutputFile> makeSpoolOutput(std::unique_ptr<SpoolFile> file, std::string name, Rendering rendering);

}  // namespace platform
