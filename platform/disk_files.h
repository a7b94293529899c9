// Files on the disk as the layers above the programs handle them: a file known by its identity
// (device and inode), an output written whole under a temporary name and renamed into place, and a
// name removed or inspected without ever following a symbolic link.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace platform {

// A file by its identity, not by its name: two names (a hard or symbolic link) of one file are equal.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    auto operator<=>(const FileIdentity&) const = default;
};

// What a name stands for in its folder, the name itself looked at (a symbolic link is a link,
// never what it points to).
enum class EntryKind { Missing, Regular, Directory, Link, Other };

struct Entry {
    EntryKind kind = EntryKind::Missing;
    FileIdentity identity;  // of the name itself (the link, for a link)
    uint32_t links = 0;     // hard links to the file
    int error = 0;          // why it could not be looked at, when not missing (errno)
};

// The name looked at without following it.
Entry entryOf(const std::string& path);
// The file a name reaches (links followed); false when it reaches nothing.
bool identityOf(const std::string& path, FileIdentity& identity);

// An output on its way: the text written under a temporary name beside `finalPath` (same folder,
// hidden, never an existing file), renamed over the final name by commit(). The temporary file is
// removed when the object goes without commit(), so that a failure leaves nothing half-written.
class PendingFile {
public:
    PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    PendingFile(PendingFile&& other) noexcept;
    PendingFile& operator=(PendingFile&& other) noexcept;
    ~PendingFile();

    // Starts the file; false, with `why` saying so, when the temporary file cannot be created.
    bool open(const std::string& finalPath, std::string& why);
    // Appends; false, with `why`, when the write fails (the disk full, the size limit).
    bool write(std::string_view text, std::string& why);
    // The open file as a stream, for text written as it is made (32 KB written at a time). A failed
    // write sets the stream's badbit; finish() then says why.
    std::ostream& stream();
    // Closes the temporary file (checked); false, with `why`, when its last bytes could not be written.
    bool finish(std::string& why);
    // Renames the finished file over the final name; false, with `why`, when it cannot.
    bool commit(std::string& why);
    // Removes the temporary file, if any.
    void discard();

    const std::string& finalPath() const { return finalPath_; }
    // Writes the whole text on an open descriptor (the file called `name` in `why`); false with `why`.
    static bool writeAll(int descriptor, std::string_view text, const std::string& name, std::string& why);
    bool isOpen() const { return descriptor_ >= 0; }

private:
    class Buffer;
    std::string finalPath_;
    std::string temporaryPath_;
    int descriptor_ = -1;
    std::unique_ptr<Buffer> buffer_;
    std::unique_ptr<std::ostream> stream_;
};

// The text of `path` written whole: under a temporary name, then renamed into place.
bool writeWholeFile(const std::string& path, std::string_view text, std::string& why);

// Reads a whole regular file into `text`. False, with `why` ("is a directory", "out of memory", the
// error of the system), when it cannot be read whole: a short read is never taken as the file.
bool readWholeFile(const std::string& path, std::string& text, std::string& why);

// The error of the system in a few words, in lower case ("no space left on device").
std::string describeError(int error);

}  // namespace platform
