// The built-in tables every job starts with: the dimensionless unit hydrograph, rain tables 1-6, the
// curve number conversion for moisture conditions 1 and 3, and the reach rating exponent limits.
#pragma once

#include <cstdint>

#include "floodrun/deck/job.h"

namespace floodrun {

inline constexpr float EXPONENT_UPPER_LIMIT = 2.0f;
inline constexpr float EXPONENT_LOWER_LIMIT = 1.0f;

// Copies the built-in dimensionless hydrograph and rain tables 1-6 into the job's tables and sets the
// runoff indicators of all nine rain tables to 0; tables 7-9 stay empty.
void installBuiltInTables(Job& job);

// T(1..20) for moisture condition 1 and T(21..40) for condition 3; T(k) and T(20+k) belong to the
// condition-2 curve number 5k.
const Table<float, CURVE_NUMBER_VALUES>& curveNumberConversion();

}  // namespace floodrun
