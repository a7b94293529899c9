// Text from outside the program (file names, field contents) as it is shown in a message line: every
// byte that would not print as itself on a terminal is written as \xNN.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Printable ASCII stays; control characters, DEL and every byte from 0x80 up are written as \xNN, so a
// name holding a line end or an escape sequence cannot break the line or drive the terminal.
std::string printable(std::string_view text);

}  // namespace platform
