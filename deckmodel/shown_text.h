// Text of a deck as a message line or a TOML comment shows it: printable ASCII as it stands, every
// other byte (control characters, DEL, Latin-1 letters) as \xNN, so that no card breaks the line.
#pragma once

#include <string>
#include <string_view>

namespace deckmodel {

std::string shownText(std::string_view text);

}  // namespace deckmodel
