// LIMITS: the reach routing coefficients in use, with the rating exponent held between 1.0 and 2.0
// and the coefficient chosen so that the inflow peak lies on the rating through the peak flow area.
#pragma once

#include <cstdint>

namespace floodrun {

// The coefficients of one REACH routing, kept from pass to pass.
struct ReachCoefficients {
    bool given = false;  // X and M were given on the REACH record
    float x0 = 0.0f;     // the record's X (given coefficients)
    float m0 = 0.0f;     // the record's M, or the table exponent of the last lookup
    float ap = 0.0f;     // flow area at the inflow peak, square feet
    float xu = 0.0f;     // coefficient in use
    float mu = 0.0f;     // exponent in use
    int32_t pass = 1;    // routing passes made, at most 10
};

// From m0 and ap derive mu and xu for the inflow peak `inflowPeak` (cfs).
void limits(float inflowPeak, ReachCoefficients& c);

}  // namespace floodrun
