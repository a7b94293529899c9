// Integrates an array of discharges at a fixed time step by Simpson's rule, with a trapezoid over a
// left-over last interval; the result is in discharge times hours (cfs-hours).
#pragma once

#include <cstdint>
#include <span>

#include "platform/table.h"

namespace floodrun {

// The integral of values(first) .. values(n) at spacing `increment`, where values(j) is values[j - 1]
// (value 1 is the first element of the span). With first = 1 (every caller passes 1) this is
// Simpson's rule over 1..n when n is odd, and Simpson's rule over 1..n-1 plus a trapezoid over the
// last interval when n is even; the parity is taken from n alone, so first must be odd.
// Fewer than three values: two give the trapezoid, one (or none) gives 0.
// An index outside the span throws platform::IndexFault.
float intg(int32_t first, int32_t n, float increment, std::span<const float> values);

// The same over a 1-based table (RatingWork, a location's ordinates).
template <int32_t N>
float intg(int32_t first, int32_t n, float increment, const platform::Table<float, N>& values) {
    return intg(first, n, increment, std::span<const float>(values.begin(), values.end()));
}

}  // namespace floodrun
