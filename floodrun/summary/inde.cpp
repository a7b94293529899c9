// The list routine of the summary data: add-if-absent on a pair of lists of fixed capacity, which
// keeps the distinct alternates, storms and identifiers the summary tables need.
#include "floodrun/summary/inde.h"

#include <algorithm>

namespace floodrun {

IndeResult inde(int32_t& count, int32_t value1, int32_t value2, std::span<int32_t> list1, std::span<int32_t> list2) {
    const int32_t capacity = static_cast<int32_t>(std::min(list1.size(), list2.size()));
    const int32_t used = std::clamp(count, 0, capacity);
    for (int32_t k = 1; k <= used; ++k) {
        const size_t at = static_cast<size_t>(k - 1);
        if (list1[at] == value1 && list2[at] == value2) return IndeResult::Present;
    }
    // The lists keep their capacity: one entry more is refused rather than written past their end.
    if (used >= capacity) return IndeResult::Full;
    count = used + 1;
    list1[static_cast<size_t>(used)] = value1;
    list2[static_cast<size_t>(used)] = value2;
    return IndeResult::Added;
}

}  // namespace floodrun
