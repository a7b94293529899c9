// The descending sort of a row of peak discharges before they are written as FLOW-FREQ records,
// which also tells whether the row had to be reordered.
#pragma once

#include <cstdint>
#include <span>

#include "platform/table.h"

namespace floodrun {

// Sorts entries 1..n of `values` in descending order in place by adjacent exchanges (equal values
// are not exchanged). Sets `reordered` to 1 when any pair is exchanged; never sets it to 0.
void srt2(int32_t n, std::span<float> values, int32_t& reordered);

template <int32_t N>
void srt2(int32_t n, platform::Table<float, N>& values, int32_t& reordered) {
    srt2(n, std::span<float>(values.begin(), values.end()), reordered);
}

}  // namespace floodrun
