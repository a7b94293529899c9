// Two-point linear interpolation: the value read from the table at a point between two of its rows.
// Hand-computed cases; the first point's value comes back exactly at its own x.
#include "floodrun/numerics/interpolate.h"

#include <gtest/gtest.h>

namespace floodrun {
namespace {

struct InterpolateCase {
    Point from;
    Point to;
    float x;
    float expected;
};

TEST(Interpolate, ReadsTheLineThroughTwoPoints) {
    const InterpolateCase cases[] = {
        {{.x = 1.0f, .y = 10.0f}, {.x = 3.0f, .y = 30.0f}, 2.0f, 20.0f},      // halfway
        {{.x = 1.0f, .y = 10.0f}, {.x = 3.0f, .y = 30.0f}, 1.0f, 10.0f},      // at the first point
        {{.x = 1.0f, .y = 10.0f}, {.x = 3.0f, .y = 30.0f}, 3.0f, 30.0f},      // at the second point
        {{.x = 0.0f, .y = 100.0f}, {.x = 4.0f, .y = 0.0f}, 1.0f, 75.0f},      // falling line
        {{.x = 2.0f, .y = 5.0f}, {.x = 4.0f, .y = 9.0f}, 6.0f, 13.0f},        // beyond the second point
        {{.x = 10.0f, .y = 1.0f}, {.x = 20.0f, .y = 1001.0f}, 10.5f, 51.0f},  // x and y of unlike size
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(interpolate(c.from, c.to, c.x), c.expected)
            << "from (" << c.from.x << ", " << c.from.y << ") to (" << c.to.x << ", " << c.to.y << ") at " << c.x;
    }
}

}  // namespace
}  // namespace floodrun
