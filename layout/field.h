// The field-reading rules of card images: one numeric field's characters turned into a value.
// Used by the layout engine for every I, F, E and G field, and by anyone who must read a single field.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace layout {

// The characters of one numeric field as they stand in the record, cut at the end of a short line
// (columns beyond the line's true length are not part of the field). Blanks inside count as zeros;
// an all-blank (or empty) field is zero. An optional leading sign; for reals an optional decimal point
// and an exponent (E or D, signed power; a sign alone also starts an exponent after digits).
// `impliedDecimals` (the d of Fw.d) places a decimal point d digits from the right end of the digits
// when none is written. Returns nothing when a character cannot belong to a number.
std::optional<int32_t> readIntegerField(std::string_view chars);
std::optional<float> readRealField(std::string_view chars, int32_t impliedDecimals);

}  // namespace layout
