// Integrates an array of discharges at a fixed time step by Simpson's rule, with a trapezoid over a
// left-over last interval; the result is in discharge times hours (cfs-hours).
#include "floodrun/numerics/intg.h"

namespace floodrun {

float intg(int32_t first, int32_t n, float increment, std::span<const float> values) {
    const int32_t size = static_cast<int32_t>(values.size());
    auto v = [&](int32_t j) {
        if (j < 1 || j > size) platform::throwIndexFault(j, 1, size);
        return values[static_cast<size_t>(j - 1)];
    };

    // Shorter arrays would take a value before the first one: two values are a plain trapezoid, one
    // value encloses no area.
    const int32_t count = n - first + 1;
    if (count <= 1) return 0.0f;
    if (count == 2) return (v(first) + v(n)) * increment / 2.0f;

    const int32_t odd = n % 2;
    float s4 = 0.0f;
    float s2 = 0.0f;
    for (int32_t j = first + 1; j <= n - 3; j += 2) {
        s4 = s4 + v(j);
        s2 = s2 + v(j + 1);
    }
    int32_t jl = n + odd - 2;
    s4 = 4.0f * (s4 + v(jl));
    s2 = 2.0f * s2;
    jl = jl + 1;
    float result = (v(jl) + v(first) + s4 + s2) * increment / 3.0f;
    if (odd == 0) result = result + (v(jl) + v(jl + 1)) * increment / 2.0f;
    return result;
}

}  // namespace floodrun
