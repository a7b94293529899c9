// The deck in TOML: one table per record with its kind and its named fields, a table's body as rows of
// values, and the card's own text wherever the fields alone would spell it otherwise. Lossless: the
// cards of a deck, turned into TOML and back, are the same bytes.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "deckmodel/deck.h"

namespace deckmodel {

// A TOML text that is not a deck: the line it stands on (0 when none) and what is wrong.
class TomlError : public std::runtime_error {
public:
    TomlError(int64_t line, const std::string& what) : std::runtime_error(what), line_(line) {}
    int64_t line() const { return line_; }

private:
    int64_t line_;
};

// The TOML text of a deck; `name` is named in its first comment.
std::string toToml(const Deck& deck, std::string_view name);
// The deck of a TOML text; throws TomlError.
Deck fromToml(std::string_view text);

// Where the card on line `cardLine` of the deck's cards stands in the TOML text it was read from:
// "TOML line 57, curve_number" for the field that holds `column`, "TOML line 50" for the record;
// empty when the deck was not read from TOML.
std::string tomlPlace(const Deck& deck, int64_t cardLine, int32_t column);

// A file name that ends in ".toml" (any letter case): a deck in TOML.
bool isTomlName(std::string_view name);
// The card deck of a deck file's bytes: a TOML deck converted, a card deck as it is. Throws TomlError.
std::string cardsOfFile(std::string_view bytes, std::string_view name);

}  // namespace deckmodel
