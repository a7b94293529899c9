// The list routine of the summary data: adds a pair of values to a pair of lists unless the pair is
// there already, within the lists' capacity.
#pragma once

#include <cstdint>
#include <span>

#include "platform/table.h"

namespace floodrun {

enum class IndeResult {
    Added,    // the pair was not in the lists: it is now entry `count`
    Present,  // the pair was in the lists already
    Full      // the pair was not in the lists and they were full: nothing added
};

// The pair (value1, value2) is looked up in entries 1..count of list1 and list2 (spans over the
// whole capacity of the tables) and appended when absent, if there is room. The hydrograph output
// passes the same value twice and the same list twice (an add-if-absent on one list); the
// intermediate peaks pass two halves of an identifier. Nothing is printed: the caller knows what the
// list holds and says so when it is full.
IndeResult inde(int32_t& count, int32_t value1, int32_t value2, std::span<int32_t> list1, std::span<int32_t> list2);

// The same over 1-based tables of equal capacity.
template <int32_t N>
IndeResult inde(int32_t& count, int32_t value1, int32_t value2, platform::Table<int32_t, N>& list1,
                platform::Table<int32_t, N>& list2) {
    return inde(count, value1, value2, std::span<int32_t>(list1.begin(), list1.end()),
                std::span<int32_t>(list2.begin(), list2.end()));
}

}  // namespace floodrun
