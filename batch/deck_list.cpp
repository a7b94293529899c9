// The decks of a batch, one path at a time, from the command line or streamed from the list file.
// The list is opened again for every pass; it is never held whole.
#include "batch/deck_list.h"

#include <cerrno>
#include <cstring>

namespace batch {

bool DeckList::open() {
    position_ = 0;
    failure_.clear();
    if (named_ != nullptr) return true;
    list_.close();
    list_.clear();
    errno = 0;
    list_.open(listFile_, std::ios::binary);
    if (!list_) {
        failure_ =
            "cannot read the list " + listFile_ + ": " + (errno != 0 ? std::strerror(errno) : "cannot be opened");
        return false;
    }
    return true;
}

std::optional<std::string> DeckList::next() {
    if (named_ != nullptr) {
        if (position_ >= named_->size()) return std::nullopt;
        return (*named_)[position_++];
    }
    while (std::getline(list_, line_)) {
        ++position_;
        if (!line_.empty() && line_.back() == '\r') line_.pop_back();
        if (line_.find_first_not_of(" \t") == std::string::npos) continue;
        return line_;
    }
    if (list_.bad()) failure_ = "cannot read the list " + listFile_ + " after line " + std::to_string(position_);
    return std::nullopt;
}

}  // namespace batch
