// The interpolation of an intermediate point's peak between two end points, on a log-log scale of
// discharge against drainage area, with the rules for end points on or outside the point's area.
#include <cmath>

#include "floodrun/summary/ipea.h"

namespace floodrun {

namespace {
constexpr float AREA_TOLERANCE = 0.005f;  // square miles within which a point is at an end point
}

float intermediatePeak(float qf, float af, float qt, float at, float area, int32_t& notBetween) {
    notBetween = 0;
    if (qf <= 0.0f || qt <= 0.0f || af <= 0.0f || at <= 0.0f) return NO_INTERPOLATION;
    if (af - AREA_TOLERANCE <= area && area <= af + AREA_TOLERANCE) return qf;
    if (at - AREA_TOLERANCE <= area && area <= at + AREA_TOLERANCE) return qt;
    if ((af <= area && area <= at) || (at <= area && area <= af)) {
        // (a1, q1) is the end point with the larger area. The areas differ here: equal areas leave
        // only the point's own area between them, which the tolerance above has taken.
        const bool fromLarger = af > at;
        const float a1 = fromLarger ? af : at;
        const float q1 = fromLarger ? qf : qt;
        const float a2 = fromLarger ? at : af;
        const float q2 = fromLarger ? qt : qf;
        const float b = (log10f(q1) - log10f(q2)) / log10f(a1 / a2);
        return q2 * powf(area / a2, b);
    }
    notBetween = 1;
    return NO_INTERPOLATION;
}

}  // namespace floodrun
