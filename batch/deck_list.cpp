// The decks of a batch, one path at a time, from the command line or streamed from the list file.
// The list is opened again for every pass; it is never held whole.
#include "batch/deck_list.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/disk_files.h"
#include "platform/printable.h"

namespace batch {

// After a pass over a copied list, `list_` and `copy_` are the same stream, which must be closed
// only once. The line buffer belongs to getline, hence free and not delete.
DeckList::~DeckList() {
    if (list_ != nullptr && list_ != copy_) std::fclose(list_);
    if (copy_ != nullptr) std::fclose(copy_);
    std::free(line_);
}

// Copies block by block, so memory stays constant however long the list is. The copy is left
// positioned at its end; the caller rewinds it before reading.
bool DeckList::copyOnce(std::FILE* source) {
    copy_ = std::tmpfile();
    if (copy_ == nullptr) {
        failure_ = "cannot keep the list " + platform::printable(listFile_) +
                   " for its second reading: " + platform::describeError(errno);
        return false;
    }
    char block[65536];
    size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, source)) > 0) {
        if (std::fwrite(block, 1, got, copy_) != got) {
            failure_ = "cannot keep the list " + platform::printable(listFile_) +
                       " for its second reading: " + platform::describeError(errno);
            return false;
        }
    }
    // fread returns 0 both at the end and on an error; only ferror tells a whole list from a cut
    // one.
    if (std::ferror(source)) {
        failure_ = "cannot read the list " + platform::printable(listFile_) + ": " + platform::describeError(errno);
        return false;
    }
    return true;
}

bool DeckList::open() {
    position_ = 0;
    failure_.clear();
    if (named_ != nullptr) return true;
    if (copy_ != nullptr) {
        std::rewind(copy_);
        list_ = copy_;
        return true;
    }
    // An earlier pass may have left the file open. Clearing the pointer makes next() return
    // nothing if this open fails.
    if (list_ != nullptr) std::fclose(list_);
    list_ = nullptr;
    // Cleared so that a stale error from an earlier call is not reported as the reason.
    errno = 0;
    std::FILE* file = std::fopen(listFile_.c_str(), "rb");
    if (file == nullptr) {
        failure_ = "cannot read the list " + platform::printable(listFile_) + ": " +
                   (errno != 0 ? platform::describeError(errno) : "cannot be opened");
        return false;
    }
    struct stat status {};
    // On some systems fopen opens a directory for reading and only the reads fail, so it is named
    // here.
    if (::fstat(fileno(file), &status) == 0 && S_ISDIR(status.st_mode)) {
        std::fclose(file);
        failure_ = "cannot read the list " + platform::printable(listFile_) + ": is a directory";
        return false;
    }
    if (::fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode)) {
        list_ = file;
        return true;
    }
    // A pipe gives its lines once: the first pass keeps them.
    const bool copied = copyOnce(file);
    std::fclose(file);
    if (!copied) return false;
    std::rewind(copy_);
    list_ = copy_;
    return true;
}

std::optional<std::string> DeckList::next() {
    if (named_ != nullptr) {
        if (position_ >= named_->size()) return std::nullopt;
        return (*named_)[position_++];
    }
    // A failure ends the pass for good: later calls return nothing until open() clears it.
    if (list_ == nullptr || !failure_.empty()) return std::nullopt;
    ssize_t length = 0;
    while ((length = ::getline(&line_, &room_, list_)) >= 0) {
        // Blank lines are counted too, so the number in a message matches the line in the file.
        ++position_;
        std::string line(line_, static_cast<size_t>(length));
        // The order matters: "a.dat\r\n" must lose its line feed before the CR is last. Only one
        // CR is dropped.
        if (!line.empty() && line.back() == '\n') line.pop_back();
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find('\0') != std::string::npos) {
            failure_ = "the list " + platform::printable(listFile_) + " holds a NUL byte in line " +
                       std::to_string(position_) + ": a deck name cannot hold one";
            return std::nullopt;
        }
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        return line;
    }
    // getline returns -1 at the end and on an error alike, so the stream is asked which it was.
    if (std::ferror(list_)) {
        failure_ =
            "cannot read the list " + platform::printable(listFile_) + " after line " + std::to_string(position_);
    }
    return std::nullopt;
}

}  // namespace batch
