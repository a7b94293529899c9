// The search of the summary lists: the position of a pair of keys in a pair of lists, or 0. The
// summaries pass the same key twice and the same list twice, a search of one list.
#pragma once

#include <cstdint>
#include <span>

#include "platform/table.h"

namespace floodrun {

// The first k in 1..n with list1(k) = key1 and list2(k) = key2, else 0 (also for n <= 0).
int32_t sear(int32_t n, int32_t key1, int32_t key2, std::span<const int32_t> list1, std::span<const int32_t> list2);

template <int32_t N>
int32_t sear(int32_t n, int32_t key1, int32_t key2, const platform::Table<int32_t, N>& list1,
             const platform::Table<int32_t, N>& list2) {
    return sear(n, key1, key2, std::span<const int32_t>(list1.begin(), list1.end()),
                std::span<const int32_t>(list2.begin(), list2.end()));
}

// The position of alternate a, storm s and identifier i (positions in the sorted summary lists) in
// the discharge matrix, with NS storms and NI identifiers: (a - 1) NS NI + (s - 1) NI + i.
inline int32_t matrixIndex(int32_t a, int32_t s, int32_t i, int32_t stormCount, int32_t identifierCount) {
    return (a - 1) * stormCount * identifierCount + (s - 1) * identifierCount + i;
}

}  // namespace floodrun
