// The pieces of text the HTML report is written with: deck text made safe for HTML, numbers as the
// print file prints them, and the identifiers that the table of contents links to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "layout/layout.h"

namespace floodrun {

// Deck text (Latin-1 bytes) for an HTML text node or attribute: markup characters escaped, letters
// above ASCII written in UTF-8, control characters shown as '?'.
void appendHtml(std::string& out, std::string_view text);

// The value as the one-field layout prints it (e.g. "(F9.2)"), blanks at both ends dropped: the same
// rounding, and the same asterisks when it does not fit, as the print file's column.
void appendPrinted(std::string& out, const layout::Layout& field, float value);
void appendPrinted(std::string& out, const layout::Layout& field, int32_t value);

// A value printed as a whole number, as summary table 2 prints its rates and lengths.
int32_t wholeNumber(float x);

// "xs20" or "st5": the place part of identifiers and the sort key of a place.
std::string placeKey(int32_t crossSection, int32_t structure);
// "cross section 20", "structure 5".
std::string placeName(int32_t crossSection, int32_t structure);

// "RUNOFF" ... "DIVERT", without the blanks of the print file's name.
std::string_view operationWord(int32_t operation);

}  // namespace floodrun
