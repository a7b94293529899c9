// Fixed-length text items of the job tables (keywords, titles, record images), blank-filled as the
// layouts read and write them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace floodrun {

template <int32_t N>
struct Text {
    std::array<char, static_cast<size_t>(N)> chars;

    Text() { clear(); }
    explicit Text(std::string_view s) { assign(s); }
    void clear() { chars.fill(' '); }
    // The text of s, cut to N characters or blank-filled to N.
    void assign(std::string_view s) {
        clear();
        std::copy_n(s.begin(), std::min(s.size(), chars.size()), chars.begin());
    }
    std::string_view view() const { return {chars.data(), chars.size()}; }
    char* data() { return chars.data(); }
    const char* data() const { return chars.data(); }
    static constexpr int32_t size() { return N; }
    bool isBlank() const {
        return std::all_of(chars.begin(), chars.end(), [](char c) { return c == ' '; });
    }
    // Compares the blank-padded text exactly.
    bool operator==(std::string_view s) const { return view() == s; }
};

}  // namespace floodrun
