// The descending sort of the peak discharges of one identifier and alternate, with the flag that
// makes the summaries say the FLOW-FREQ peaks were reordered.
#include "floodrun/summary/srt2.h"

#include <utility>

namespace floodrun {

void srt2(int32_t n, std::span<float> values, int32_t& reordered) {
    if (n <= 1) return;
    if (n > static_cast<int32_t>(values.size())) platform::throwIndexFault(n, 0, static_cast<int32_t>(values.size()));
    // values[j - 1] is entry j.
    int32_t limit = n;
    for (;;) {
        int32_t lastExchange = 0;
        for (int32_t j = 1; j <= limit - 1; ++j) {
            if (values[static_cast<size_t>(j - 1)] < values[static_cast<size_t>(j)]) {
                std::swap(values[static_cast<size_t>(j - 1)], values[static_cast<size_t>(j)]);
                lastExchange = j;
                reordered = 1;
            }
        }
        if (lastExchange <= 1) return;
        limit = lastExchange;
    }
}

}  // namespace floodrun
