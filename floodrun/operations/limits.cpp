// LIMITS: the reach routing coefficients in use, with the rating exponent held between 1.0 and 2.0
// and the coefficient chosen so that the inflow peak lies on the rating through the peak flow area.
#include "floodrun/operations/limits.h"

#include <cmath>

#include "floodrun/deck/blkd.h"

namespace floodrun {

void limits(float inflowPeak, ReachCoefficients& c) {
    if (c.m0 <= EXPONENT_LOWER_LIMIT) {
        c.mu = EXPONENT_LOWER_LIMIT;
        c.xu = inflowPeak / c.ap;
    } else if (c.m0 > EXPONENT_UPPER_LIMIT) {
        c.mu = EXPONENT_UPPER_LIMIT;
        c.xu = inflowPeak / (c.ap * c.ap);
    } else {
        c.mu = c.m0;
        c.xu = inflowPeak / powf(c.ap, c.m0);
    }
}

}  // namespace floodrun
