// The rating exponents of a cross section: at each point, the discharge-weighted mean of the exponents
// M of Q = X * A**M over the intervals from zero flow up to that point's discharge.
#include <cmath>

#include "floodrun/input/read.h"

namespace floodrun {

void weig(Job& job, int32_t number) {
    CrossSection& s = job.sections[number];
    const int32_t n = s.pointCount;
    if (n < 3) return;  // the reader accepts no section with fewer points
    // The exponent of the interval between points i-1 and i, from the logarithms of both ends.
    auto interval = [&s](int32_t i) {
        return (log10f(s.discharge[i]) - log10f(s.discharge[i - 1])) /
               (log10f(s.endArea[i]) - log10f(s.endArea[i - 1]));
    };
    // The interval between points 2 and 3 stands for the whole range below point 3; the interval
    // between points 1 and 2 is never used (point 1 may carry zero flow).
    float weighted = s.discharge[2] * interval(3);
    for (int32_t i = 3; i <= n; ++i) {
        weighted = weighted + (s.discharge[i] - s.discharge[i - 1]) * interval(i);
        s.exponent[i] = weighted / s.discharge[i];
    }
    s.exponent[1] = s.exponent[3];
    s.exponent[2] = s.exponent[3];
}

}  // namespace floodrun
