// The differences of two decks in the terms of the deck: a field changed, a table point added or
// removed, a record added, removed or moved, each on one line naming the job and the record.
#pragma once

#include <string>
#include <vector>

#include "deckmodel/deck.h"

namespace deckmodel {

// One line per difference, in the order of the decks; empty when the decks are the same bytes.
std::vector<std::string> diffDecks(const Deck& a, const Deck& b);

// Every record with its fields by name, their values and what each means, one line a field.
std::string showDeck(const Deck& deck);

}  // namespace deckmodel
