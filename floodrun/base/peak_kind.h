// What a peak of a hydrograph's peak table is: an ordinary peak, the first point of a flat top, or
// no peak at all but the largest ordinate, taken where the hydrograph ends before it falls.
#pragma once

#include <cstdint>

namespace floodrun {

enum class PeakKind : int32_t { Ordinary = 0, FlatTop = 1, LargestOrdinate = 2 };

// The kind as a number, as the library reports it (0, 1, 2).
constexpr int32_t peakKindNumber(PeakKind kind) { return static_cast<int32_t>(kind); }

}  // namespace floodrun
