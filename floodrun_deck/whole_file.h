// Files read whole and written whole: an output goes to a temporary file beside it and is renamed
// over the name only when every byte is written, and never onto a file that is one of the inputs.
#pragma once

#include <string>
#include <vector>

namespace floodrun_deck {

// The bytes of a file; false with `why` when it cannot be read.
bool readWhole(const std::string& path, std::string& bytes, std::string& why);
// Writes `bytes` as the file `path`; false with `why` (and nothing changed) when it cannot, or when
// `path` is one of `inputs` (compared by device and inode).
bool writeWhole(const std::string& path, const std::string& bytes, const std::vector<std::string>& inputs,
                std::string& why);

}  // namespace floodrun_deck
