// The scratch file of card images (the saved standard control list): records written by layouts are
// kept as 80-column images and read back by layouts, in memory and private to the run.
#include "platform/scratch.h"

#include "platform/failure.h"

namespace platform {

TextScratch::TextScratch(std::string_view name) : name_(name) { current_.assign(std::string_view(), 0); }

void TextScratch::putRecord(std::string_view text, bool) {
    // The record is numbered by its place in the file; assign cuts the text to 80 columns and pads it.
    layout::Record record;
    record.assign(text, file_.position() + 1);
    file_.write(record);
}

const layout::Record& TextScratch::nextRecord() {
    if (!file_.readNext(current_))
        throw EndOfDeck(name_ + ": end of the scratch file after record " + std::to_string(file_.position()));
    return current_;
}

}  // namespace platform
