// Texts of the tests of both programs: a file read whole, a text cut into lines or records, a part
// counted, records joined into a deck, a fixture deck of tests/decks read as it stands.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace floodrun::harness {

// A file's bytes as they stand; empty when it cannot be read.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of a text, each without its line end (a form feed stays at the start of its line).
inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The records of a text ended by `end` (a CSV file's "\r\n"); a last record without its end is kept.
inline std::vector<std::string> splitRecords(const std::string& text, std::string_view end) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at; (at = text.find(end, start)) != std::string::npos; start = at + end.size())
        out.push_back(text.substr(start, at - start));
    if (start < text.size()) out.push_back(text.substr(start));
    return out;
}

// How often `part` stands in `text`, overlapping occurrences counted.
inline size_t occurrences(std::string_view text, std::string_view part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The records joined into a deck, each ended by a line end.
template <class Records>
std::string deckOf(const Records& records) {
    std::string text;
    for (const std::string& r : records) text += r + "\n";
    return text;
}
inline std::string deckOf(std::initializer_list<std::string> records) {
    return deckOf<std::initializer_list<std::string>>(records);
}

// A fixture deck of tests/decks/<folder>, read as it stands (line ends and all).
inline std::string fixtureDeck(const std::string& folder, const std::string& name) {
    std::ifstream in(std::string(TESTS_DIR) + "/decks/" + folder + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing fixture " << folder << "/" << name;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace floodrun::harness
