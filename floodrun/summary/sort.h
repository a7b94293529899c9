// The ascending sort of the summary lists (alternates, storms, identifiers), by exchanging adjacent
// pairs that are out of order; each pass stops short of where the previous pass last exchanged.
#pragma once

#include <cstdint>
#include <span>

#include "platform/table.h"

namespace floodrun {

// Sorts entries 1..n of `list` in ascending order in place. n <= 1: nothing.
void sort(int32_t n, std::span<int32_t> list);

template <int32_t N>
void sort(int32_t n, platform::Table<int32_t, N>& list) {
    sort(n, std::span<int32_t>(list.begin(), list.end()));
}

}  // namespace floodrun
