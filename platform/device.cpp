// Device names typed where a file name is asked: CON, NUL, LPT1 and PRN in any letter case, with or
// without the colon. Everything else is a path, opened exactly as typed.
#include "platform/device.h"

#include <array>
#include <cstddef>

namespace platform {

namespace {

bool sameLetters(std::string_view typed, std::string_view device) {
    if (typed.size() != device.size()) return false;
    for (size_t i = 0; i < typed.size(); ++i) {
        char c = typed[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != device[i]) return false;
    }
    return true;
}

}  // namespace

Device deviceOf(std::string_view name) {
    // Trailing blanks are the padding of a fixed-width answer; leading blanks are kept (a name is taken
    // literally, so " CON" is a file).
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    // One colon may follow the device name ("CON:"); "CON::" or "C:ON" are paths.
    if (!name.empty() && name.back() == ':') name.remove_suffix(1);
    if (sameLetters(name, "CON")) return Device::Console;
    if (sameLetters(name, "NUL")) return Device::Null;
    if (sameLetters(name, "LPT1") || sameLetters(name, "PRN")) return Device::Printer;
    return Device::File;
}

}  // namespace platform
