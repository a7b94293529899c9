// The ascending sort of the summary lists: adjacent exchanges, each pass ending before the place of
// the previous pass's last exchange, until a pass exchanges nothing or last exchanges the first pair.
#include "floodrun/summary/sort.h"

#include <utility>

#include "platform/table.h"

namespace floodrun {

void sort(int32_t n, std::span<int32_t> list) {
    if (n <= 1) return;
    if (n > static_cast<int32_t>(list.size())) platform::throwIndexFault(n, 0, static_cast<int32_t>(list.size()));
    // list[j - 1] is entry j.
    int32_t limit = n;
    for (;;) {
        int32_t lastExchange = 0;
        for (int32_t j = 1; j <= limit - 1; ++j) {
            if (list[static_cast<size_t>(j - 1)] > list[static_cast<size_t>(j)]) {
                std::swap(list[static_cast<size_t>(j - 1)], list[static_cast<size_t>(j)]);
                lastExchange = j;
            }
        }
        if (lastExchange <= 1) return;
        limit = lastExchange;
    }
}

}  // namespace floodrun
