// The search of the summary lists for the position of an alternate, storm or identifier; a position
// of 0 means the value is not in the list.
#include "floodrun/summary/sear.h"

#include <algorithm>

namespace floodrun {

int32_t sear(int32_t n, int32_t key1, int32_t key2, std::span<const int32_t> list1, std::span<const int32_t> list2) {
    // Never beyond the lists' capacity, whatever count is passed.
    const int32_t used = std::min({n, static_cast<int32_t>(list1.size()), static_cast<int32_t>(list2.size())});
    for (int32_t k = 1; k <= used; ++k)
        if (list1[static_cast<size_t>(k - 1)] == key1 && list2[static_cast<size_t>(k - 1)] == key2) return k;
    return 0;
}

}  // namespace floodrun
