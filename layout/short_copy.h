// Copies and blanks of a few characters, the size of a field: up to 16 are moved as two overlapping
// words (fixed-size copies, which compile to moves), longer ones by the library. A call of the
// library for each field of a print file or card cost more than the copying.
#pragma once

#include <cstdint>
#include <cstring>

namespace layout {

// Copies n characters.
inline void copyShort(char* to, const char* from, int32_t n) {
    if (n >= 8 && n <= 16) {
        uint64_t head = 0;
        uint64_t tail = 0;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + n - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 8, &tail, 8);
    } else if (n >= 4 && n < 8) {
        uint32_t head = 0;
        uint32_t tail = 0;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + n - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
    } else if (n > 16) {
        std::memcpy(to, from, static_cast<size_t>(n));
    } else {
        // 0 to 3, one by one (a loop here would become the library call again)
        if (n > 0) to[0] = from[0];
        if (n > 1) to[1] = from[1];
        if (n > 2) to[2] = from[2];
    }
}

// n blanks, in the same way.
inline void blankShort(char* to, int32_t n) {
    constexpr uint64_t BLANKS_8 = 0x2020202020202020u;
    constexpr uint32_t BLANKS_4 = 0x20202020u;
    if (n >= 8 && n <= 16) {
        std::memcpy(to, &BLANKS_8, 8);
        std::memcpy(to + n - 8, &BLANKS_8, 8);
    } else if (n >= 4 && n < 8) {
        std::memcpy(to, &BLANKS_4, 4);
        std::memcpy(to + n - 4, &BLANKS_4, 4);
    } else if (n > 16) {
        std::memset(to, ' ', static_cast<size_t>(n));
    } else {
        if (n > 0) to[0] = ' ';
        if (n > 1) to[1] = ' ';
        if (n > 2) to[2] = ' ';
    }
}

}  // namespace layout
