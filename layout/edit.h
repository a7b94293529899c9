// The numeric output edits of print layouts: Iw, Fw.d, Ew.d and Gw.d, right-justified in exactly w
// positions, asterisks when the value does not fit. Private to the layout engine.
#pragma once

#include <cstdint>

namespace layout {

// Each writes exactly `w` characters at `out`.
void editInteger(char* out, int32_t w, int32_t value);
void editFixed(char* out, int32_t w, int32_t d, float value);
void editExponent(char* out, int32_t w, int32_t d, float value);
void editGeneral(char* out, int32_t w, int32_t d, float value);

}  // namespace layout
