// Device names a user may type wherever a file name is asked: CON (the console), NUL (discard),
// LPT1 and PRN (the print spooler). Any letter case, with or without the colon; every other name is a path.
#pragma once

#include <string_view>

namespace platform {

enum class Device { Console, Null, Printer, File };

// The device a typed name stands for; trailing blanks are ignored.
Device deviceOf(std::string_view name);

}  // namespace platform
