// Files on the disk by identity, outputs written under a temporary name and renamed into place, and
// names looked at without following links: what the batch runner needs so that no output is ever
// written through a link, over a deck, or left half-written under its final name.
#include "platform/disk_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <new>
#include <streambuf>
#include <vector>

#include "platform/printable.h"

namespace platform {

namespace {

FileIdentity identityOfStatus(const struct stat& status) {
    return {static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
}

// The folder of a path and its file name.
void split(const std::string& path, std::string& folder, std::string& file) {
    const size_t slash = path.rfind('/');
    folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    file = slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string describeError(int error) {
    if (error == ENOMEM) return "out of memory";
    std::string text = std::strerror(error);
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

Entry entryOf(const std::string& path) {
    Entry entry;
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) {
            entry.kind = EntryKind::Other;
            entry.error = errno;
        }
        return entry;
    }
    entry.identity = identityOfStatus(status);
    entry.links = static_cast<uint32_t>(status.st_nlink);
    entry.kind = S_ISREG(status.st_mode)   ? EntryKind::Regular
                 : S_ISDIR(status.st_mode) ? EntryKind::Directory
                 : S_ISLNK(status.st_mode) ? EntryKind::Link
                                           : EntryKind::Other;
    return entry;
}

bool identityOf(const std::string& path, FileIdentity& identity) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return false;
    identity = identityOfStatus(status);
    return true;
}

// A stream buffer on the temporary file's descriptor: the text passes in blocks of 32 KB, and the
// first failed write is kept (its errno), after which nothing more is written.
class PendingFile::Buffer final : public std::streambuf {
public:
    explicit Buffer(int descriptor) : descriptor_(descriptor), block_(BLOCK) {
        setp(block_.data(), block_.data() + BLOCK);
    }
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override {
        if (!drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return drain() ? 0 : -1; }

private:
    static constexpr size_t BLOCK = 32768;
    bool drain() {
        if (error_ != 0) return false;
        const std::string_view text(pbase(), static_cast<size_t>(pptr() - pbase()));
        size_t left = text.size();
        const char* at = text.data();
        while (left > 0) {
            const ssize_t done = ::write(descriptor_, at, left);
            if (done < 0 && errno == EINTR) continue;
            if (done <= 0) {
                error_ = done < 0 ? errno : ENOSPC;
                return false;
            }
            at += done;
            left -= static_cast<size_t>(done);
        }
        setp(block_.data(), block_.data() + BLOCK);
        return true;
    }
    int descriptor_;
    std::vector<char> block_;
    int error_ = 0;
};

PendingFile::PendingFile() = default;
PendingFile::~PendingFile() { discard(); }
PendingFile::PendingFile(PendingFile&& other) noexcept { *this = std::move(other); }

PendingFile& PendingFile::operator=(PendingFile&& other) noexcept {
    if (this != &other) {
        discard();
        finalPath_ = std::move(other.finalPath_);
        temporaryPath_ = std::move(other.temporaryPath_);
        descriptor_ = other.descriptor_;
        buffer_ = std::move(other.buffer_);
        stream_ = std::move(other.stream_);
        other.temporaryPath_.clear();
        other.descriptor_ = -1;
    }
    return *this;
}

std::ostream& PendingFile::stream() {
    if (!stream_) {
        buffer_ = std::make_unique<Buffer>(descriptor_);
        stream_ = std::make_unique<std::ostream>(buffer_.get());
    }
    return *stream_;
}

bool PendingFile::open(const std::string& finalPath, std::string& why) {
    discard();
    finalPath_ = finalPath;
    std::string folder;
    std::string file;
    split(finalPath, folder, file);
    // A hidden name of its own beside the final one (the rename stays within one file system); made
    // with O_EXCL, so that it never opens an existing file or follows a link, and unique by the
    // process, the clock and a try count. The mode is that of a new file under the user's umask.
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = folder + "." + file + "." + std::to_string(::getpid()) + "-" + std::to_string(stamp) +
                                "-" + std::to_string(attempt) + ".part";
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            descriptor_ = fd;
            temporaryPath_ = std::move(candidate);
            return true;
        }
        if (errno != EEXIST) {
            why = "cannot write " + printable(finalPath) + ": " + describeError(errno);
            return false;
        }
    }
    why = "cannot write " + printable(finalPath) + ": no free temporary name beside it";
    return false;
}

bool PendingFile::writeAll(int descriptor, std::string_view text, const std::string& name, std::string& why) {
    while (!text.empty()) {
        const ssize_t done = ::write(descriptor, text.data(), text.size());
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            why = "cannot write " + printable(name) + ": " + describeError(done < 0 ? errno : ENOSPC);
            return false;
        }
        text.remove_prefix(static_cast<size_t>(done));
    }
    return true;
}

bool PendingFile::write(std::string_view text, std::string& why) {
    return writeAll(descriptor_, text, finalPath_, why);
}

bool PendingFile::finish(std::string& why) {
    if (descriptor_ < 0) return true;
    if (stream_) {
        stream_->flush();
        const int error = buffer_->error();
        stream_.reset();
        buffer_.reset();
        if (error != 0) {
            ::close(descriptor_);
            descriptor_ = -1;
            why = "cannot write " + printable(finalPath_) + ": " + describeError(error);
            return false;
        }
    }
    const int fd = descriptor_;
    descriptor_ = -1;
    if (::close(fd) != 0) {
        why = "cannot write " + printable(finalPath_) + ": " + describeError(errno);
        return false;
    }
    return true;
}

bool PendingFile::commit(std::string& why) {
    if (!finish(why)) return false;
    if (temporaryPath_.empty()) {
        why = "cannot write " + printable(finalPath_) + ": it was not written";
        return false;
    }
    // rename() replaces the final name itself: a link there is replaced, never written through.
    if (::rename(temporaryPath_.c_str(), finalPath_.c_str()) != 0) {
        why = "cannot write " + printable(finalPath_) + ": " + describeError(errno);
        return false;
    }
    temporaryPath_.clear();
    return true;
}

void PendingFile::discard() {
    stream_.reset();
    buffer_.reset();
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
    if (!temporaryPath_.empty()) {
        ::unlink(temporaryPath_.c_str());
        temporaryPath_.clear();
    }
}

bool writeWholeFile(const std::string& path, std::string_view text, std::string& why) {
    PendingFile file;
    return file.open(path, why) && file.write(text, why) && file.commit(why);
}

bool readWholeFile(const std::string& path, std::string& text, std::string& why) {
    // Opened without waiting, so that a FIFO with no writer cannot hold the caller; only a regular
    // file is read (a FIFO or a device has no end the reader can count on).
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = describeError(errno);
        return false;
    }
    struct stat status {};
    bool whole = false;
    if (::fstat(fd, &status) != 0) {
        why = describeError(errno);
    } else if (S_ISDIR(status.st_mode)) {
        why = "is a directory";
    } else if (!S_ISREG(status.st_mode)) {
        why = "is not a regular file";
    } else {
        try {
            text.clear();
            text.resize(static_cast<size_t>(status.st_size) + 1);
            size_t filled = 0;
            for (;;) {
                if (filled == text.size()) text.resize(text.size() * 2);
                const ssize_t got = ::read(fd, text.data() + filled, text.size() - filled);
                if (got < 0 && errno == EINTR) continue;
                if (got < 0) {
                    why = describeError(errno);
                    break;
                }
                if (got == 0) {
                    text.resize(filled);
                    whole = true;
                    break;
                }
                filled += static_cast<size_t>(got);
            }
        } catch (const std::bad_alloc&) {
            why = "out of memory";
        }
    }
    ::close(fd);
    if (!whole) text.clear();
    return whole;
}

}  // namespace platform
