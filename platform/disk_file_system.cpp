// Files on the real disk, opened by the path exactly as the user typed it: an input deck must be an
// existing readable file (a directory is refused), output files are created or replaced.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/disk_files.h"
#include "platform/host.h"

namespace platform {

namespace {

std::string describe(int error) {
    switch (error) {
        case ENOENT: return "no such file or directory";
        case EACCES: return "permission denied";
        case EISDIR: return "is a directory";
        case ENOTDIR: return "a part of the path is not a directory";
        case ENOSPC: return "no space left on the disk";
        case EROFS: return "the disk is read-only";
        case ENAMETOOLONG: return "the name is too long";
        case 0: return "cannot be opened";
        default: {
            std::string text = std::strerror(error);
            if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
            return text;
        }
    }
}

// A file that is known to its file system while it is open (for reading or for writing).
template <typename Stream>
class RegisteredFile final : public Stream {
public:
    RegisteredFile(const std::string& path, std::ios::openmode mode,
                   std::shared_ptr<std::multiset<DiskFileSystem::FileKey>> open)
        : Stream(path, mode), open_(std::move(open)) {}
    ~RegisteredFile() override {
        if (registered_) open_->erase(open_->find(key_));
    }
    void registerAs(DiskFileSystem::FileKey key) {
        key_ = key;
        open_->insert(key);
        registered_ = true;
    }

private:
    std::shared_ptr<std::multiset<DiskFileSystem::FileKey>> open_;
    DiskFileSystem::FileKey key_{};
    bool registered_ = false;
};

DiskFileSystem::FileKey keyOf(const struct stat& status) {
    return {static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
}

// The regular file open on a descriptor, or zero.
DiskFileSystem::FileKey keyOfDescriptor(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return {};
    return keyOf(status);
}

constexpr DiskFileSystem::FileKey NO_FILE{};

}  // namespace

DiskFileSystem::DiskFileSystem()
    : standardInput_(keyOfDescriptor(STDIN_FILENO)), standardOutput_(keyOfDescriptor(STDOUT_FILENO)) {}

std::string DiskFileSystem::refusedAsOutput(const FileKey& key) const {
    // Naming the input deck again as an output would replace the deck while it is read: the
    // user's data would be lost, so the output is refused.
    if (openInputs_->count(key) != 0) return "it is the input deck, which is still open";
    // The same for a deck or answers read from standard input.
    if (key == standardInput_ && key != NO_FILE) return "it is the standard input of this run, which is still read";
    // Two units on one file would each write over the other's lines: the second is refused.
    if (openOutputs_->count(key) != 0) return "it is already open as another output file of this run";
    return {};
}

std::string DiskFileSystem::whyNotWritable(const std::string& path) {
    if (path.empty()) return "no file name given";
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return describe(EISDIR);
        if (S_ISREG(status.st_mode)) {
            std::string refused = refusedAsOutput(keyOf(status));
            if (!refused.empty()) return refused;
        }
        if (::access(path.c_str(), W_OK) != 0) return describe(errno);
        return {};
    }
    if (errno != ENOENT) return describe(errno);
    // A new file: its folder must exist and take new files.
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    if (::stat(folder.c_str(), &status) != 0) return describe(errno);
    if (!S_ISDIR(status.st_mode)) return describe(ENOTDIR);
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return describe(errno);
    return {};
}

bool DiskFileSystem::sameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0) return keyOf(first) == keyOf(second);
    // A file not there yet: the same path once made absolute and resolved as far as it exists.
    std::error_code error;
    std::filesystem::path pathA = std::filesystem::weakly_canonical(std::filesystem::absolute(a, error), error);
    if (error) return a == b;
    std::filesystem::path pathB = std::filesystem::weakly_canonical(std::filesystem::absolute(b, error), error);
    if (error) return a == b;
    return pathA == pathB;
}

std::string DiskFileSystem::whyNotAConsoleDeck() {
    struct stat status {};
    if (::fstat(STDIN_FILENO, &status) != 0) return "standard input is closed";
    if (S_ISDIR(status.st_mode)) return "standard input is a directory";
    if (S_ISREG(status.st_mode) && keyOf(status) == standardOutput_)
        return "standard input is the file that standard output writes to; the run would read back what it prints";
    return {};
}

std::unique_ptr<std::istream> DiskFileSystem::openForReading(const std::string& path) {
    struct stat status {};
    if (path.empty()) {
        lastFailure_ = "no file name given";
        return nullptr;
    }
    if (::stat(path.c_str(), &status) != 0) {
        lastFailure_ = describe(errno);
        return nullptr;
    }
    // A directory opens as a stream on this system but reads as nothing: refuse it here.
    if (S_ISDIR(status.st_mode)) {
        lastFailure_ = describe(EISDIR);
        return nullptr;
    }
    // A deck that standard output writes to (`floodrun deck.dat >> deck.dat`) would be read on and on
    // as the run prints onto its end.
    if (S_ISREG(status.st_mode) && keyOf(status) == standardOutput_) {
        lastFailure_ = "it is the file that standard output writes to; the run would read back what it prints";
        return nullptr;
    }
    errno = 0;
    auto stream = std::make_unique<RegisteredFile<std::ifstream>>(path, std::ios::in | std::ios::binary, openInputs_);
    if (!stream->is_open()) {
        lastFailure_ = describe(errno);
        return nullptr;
    }
    if (S_ISREG(status.st_mode)) stream->registerAs(keyOf(status));
    return stream;
}

std::unique_ptr<std::ostream> DiskFileSystem::openForWriting(const std::string& path) {
    if (path.empty()) {
        lastFailure_ = "no file name given";
        return nullptr;
    }
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            lastFailure_ = describe(EISDIR);
            return nullptr;
        }
        if (S_ISREG(status.st_mode)) {
            std::string refused = refusedAsOutput(keyOf(status));
            if (!refused.empty()) {
                lastFailure_ = refused;
                return nullptr;
            }
        }
    }
    errno = 0;
    auto stream = std::make_unique<RegisteredFile<std::ofstream>>(
        path, std::ios::out | std::ios::trunc | std::ios::binary, openOutputs_);
    if (!stream->is_open()) {
        lastFailure_ = describe(errno);
        return nullptr;
    }
    if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) stream->registerAs(keyOf(status));
    return stream;
}

bool DiskFileSystem::makeDirectory(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        lastFailure_ = describe(error ? error.value() : errno);
        return false;
    }
    if (!S_ISDIR(status.st_mode)) {
        lastFailure_ = "a file of that name is in the way";
        return false;
    }
    // Files are created in it: it must be writable and searchable (a read-only disk says so here).
    if (::access(path.c_str(), W_OK | X_OK) != 0) {
        lastFailure_ = describe(errno);
        return false;
    }
    return true;
}

bool DiskFileSystem::listDirectory(const std::string& path, std::vector<DirectoryEntry>& entries) {
    entries.clear();
    std::error_code error;
    std::filesystem::directory_iterator it(path, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        // The entry itself: a link to a folder is a link, so that nothing walks or cleans through it.
        std::error_code kind;
        const std::filesystem::file_status status = it->symlink_status(kind);
        entries.push_back({it->path().filename().string(), std::filesystem::is_directory(status),
                           std::filesystem::is_symlink(status)});
    }
    if (error) {
        lastFailure_ = describe(error.value());
        return false;
    }
    return true;
}

bool DiskFileSystem::isSymbolicLink(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

bool DiskFileSystem::renameFile(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        lastFailure_ = describe(errno);
        return false;
    }
    return true;
}

bool DiskFileSystem::writeWhole(const std::string& path, std::string_view text, std::string& why) {
    return writeWholeFile(path, text, why);
}

bool DiskFileSystem::removeFile(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        lastFailure_ = describe(EISDIR);
        return false;
    }
    // The deck being read is never removed, whatever its name.
    if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && openInputs_->count(keyOf(status)) != 0) {
        lastFailure_ = "it is the input deck being read";
        return false;
    }
    if (::unlink(path.c_str()) != 0) {
        lastFailure_ = describe(errno);
        return false;
    }
    return true;
}

}  // namespace platform
