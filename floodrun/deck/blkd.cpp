// The built-in tables: the 51-ordinate dimensionless unit hydrograph, cumulative rain tables 1-6 and
// the curve number conversion; copied into the job's tables at every JOB record.
#include "floodrun/deck/blkd.h"

#include <array>

namespace floodrun {

namespace {

// Sizes the list of time increments only; installBuiltInTables names the six tables one by one, so
// a seventh needs its own install call as well as a larger count here.
constexpr int32_t BUILT_IN_RAIN_TABLES = 6;

// Ordinates as fractions of the peak, which is the 1.0 at index 10 (slot 11 of the job's table).
// The constants below are derived from these values and must change with them.
constexpr std::array<float, 51> DIMENSIONLESS_ORDINATES = {
    0.0f,   0.03f,  0.1f,   0.19f,  0.31f,  0.47f,  0.66f,  0.82f,  0.93f,  0.99f,  1.0f,   0.99f,  0.93f,
    0.86f,  0.78f,  0.68f,  0.56f,  0.46f,  0.39f,  0.33f,  0.28f,  0.241f, 0.207f, 0.174f, 0.147f, 0.126f,
    0.107f, 0.091f, 0.077f, 0.066f, 0.055f, 0.047f, 0.04f,  0.034f, 0.029f, 0.025f, 0.021f, 0.018f, 0.015f,
    0.013f, 0.011f, 0.009f, 0.008f, 0.007f, 0.006f, 0.005f, 0.004f, 0.003f, 0.002f, 0.001f, 0.0f};

constexpr float DIMENSIONLESS_PEAK_RATE_FACTOR = 484.0f;
// The 51 ordinates span 50 intervals, so 50 * 0.02 = 1.0: time runs as a fraction of the
// hydrograph's whole base, with the peak at 10 * 0.02 = 0.2.
constexpr float DIMENSIONLESS_TIME_INCREMENT = 0.02f;
constexpr int32_t DIMENSIONLESS_INTERVALS_TO_PEAK = 10;
// The plain sum of the 51 ordinates above.
constexpr float DIMENSIONLESS_ORDINATE_SUM = 13.349f;
// Trapezoidal area from the start to the peak, in ordinates times intervals: the ten ordinates
// before the peak add up to 4.5, and half of the peak ordinate adds 0.5.
constexpr float DIMENSIONLESS_RISING_LIMB_AREA = 5.0f;

// Cumulative fractions of the storm's rain. 48 intervals of 0.5 hour cover 24 hours; the steepest
// step, 0.303 to 0.515, ends at hour 10.
constexpr std::array<float, 49> RAIN_1 = {
    0.0f,   0.008f, 0.017f, 0.026f, 0.035f, 0.045f, 0.055f, 0.065f, 0.076f, 0.087f, 0.099f, 0.112f, 0.126f,
    0.14f,  0.156f, 0.174f, 0.194f, 0.219f, 0.254f, 0.303f, 0.515f, 0.583f, 0.624f, 0.655f, 0.682f, 0.706f,
    0.728f, 0.748f, 0.766f, 0.783f, 0.799f, 0.815f, 0.83f,  0.844f, 0.857f, 0.87f,  0.882f, 0.893f, 0.905f,
    0.916f, 0.926f, 0.936f, 0.946f, 0.956f, 0.965f, 0.974f, 0.983f, 0.992f, 1.0f};

// 96 intervals of 0.25 hour, again 24 hours; the steepest step, 0.387 to 0.663, ends at hour 12.
constexpr std::array<float, 97> RAIN_2 = {
    0.0f,   0.002f, 0.005f, 0.008f, 0.011f, 0.014f, 0.017f, 0.02f,  0.023f, 0.026f, 0.029f, 0.032f, 0.035f, 0.038f,
    0.041f, 0.044f, 0.048f, 0.052f, 0.056f, 0.06f,  0.064f, 0.068f, 0.072f, 0.076f, 0.08f,  0.085f, 0.09f,  0.095f,
    0.1f,   0.105f, 0.11f,  0.115f, 0.12f,  0.126f, 0.133f, 0.14f,  0.147f, 0.155f, 0.163f, 0.172f, 0.181f, 0.191f,
    0.203f, 0.218f, 0.236f, 0.257f, 0.283f, 0.387f, 0.663f, 0.707f, 0.735f, 0.758f, 0.776f, 0.791f, 0.804f, 0.815f,
    0.825f, 0.834f, 0.842f, 0.849f, 0.856f, 0.863f, 0.869f, 0.875f, 0.881f, 0.887f, 0.893f, 0.898f, 0.903f, 0.908f,
    0.913f, 0.918f, 0.922f, 0.926f, 0.93f,  0.934f, 0.938f, 0.942f, 0.946f, 0.95f,  0.953f, 0.956f, 0.959f, 0.962f,
    0.965f, 0.968f, 0.971f, 0.974f, 0.977f, 0.98f,  0.983f, 0.986f, 0.989f, 0.992f, 0.995f, 0.998f, 1.0f};

constexpr std::array<float, 49> RAIN_3 = {
    0.0f,   0.01f,  0.022f, 0.036f, 0.051f, 0.067f, 0.083f, 0.099f, 0.116f, 0.135f, 0.156f, 0.179f, 0.204f,
    0.233f, 0.268f, 0.31f,  0.425f, 0.48f,  0.52f,  0.55f,  0.577f, 0.601f, 0.623f, 0.644f, 0.664f, 0.683f,
    0.701f, 0.719f, 0.736f, 0.753f, 0.769f, 0.785f, 0.8f,   0.815f, 0.83f,  0.844f, 0.858f, 0.871f, 0.884f,
    0.896f, 0.908f, 0.92f,  0.932f, 0.944f, 0.956f, 0.967f, 0.978f, 0.989f, 1.0f};

// As many points as table 2 but at 0.5 hour, so this table covers 48 hours.
constexpr std::array<float, 97> RAIN_4 = {
    0.0f,   0.004f, 0.008f, 0.012f, 0.016f, 0.02f,  0.025f, 0.03f,  0.035f, 0.04f,  0.045f, 0.05f,  0.055f, 0.06f,
    0.065f, 0.07f,  0.075f, 0.081f, 0.087f, 0.093f, 0.099f, 0.105f, 0.111f, 0.118f, 0.125f, 0.132f, 0.14f,  0.148f,
    0.156f, 0.165f, 0.174f, 0.184f, 0.195f, 0.207f, 0.22f,  0.236f, 0.255f, 0.277f, 0.303f, 0.409f, 0.515f, 0.549f,
    0.583f, 0.605f, 0.624f, 0.64f,  0.655f, 0.669f, 0.682f, 0.694f, 0.705f, 0.716f, 0.727f, 0.738f, 0.748f, 0.758f,
    0.767f, 0.776f, 0.784f, 0.792f, 0.8f,   0.808f, 0.816f, 0.823f, 0.83f,  0.837f, 0.844f, 0.851f, 0.858f, 0.864f,
    0.87f,  0.876f, 0.882f, 0.888f, 0.894f, 0.9f,   0.906f, 0.911f, 0.916f, 0.921f, 0.926f, 0.931f, 0.936f, 0.941f,
    0.946f, 0.951f, 0.956f, 0.961f, 0.966f, 0.971f, 0.976f, 0.98f,  0.984f, 0.988f, 0.992f, 0.996f, 1.0f};

constexpr std::array<float, 97> RAIN_5 = {
    0.0f,   0.002f, 0.005f, 0.008f, 0.011f, 0.014f, 0.017f, 0.02f,  0.023f, 0.026f, 0.029f, 0.032f, 0.035f, 0.038f,
    0.041f, 0.044f, 0.047f, 0.051f, 0.055f, 0.059f, 0.063f, 0.067f, 0.071f, 0.075f, 0.079f, 0.084f, 0.089f, 0.094f,
    0.099f, 0.104f, 0.109f, 0.114f, 0.12f,  0.126f, 0.133f, 0.14f,  0.147f, 0.154f, 0.162f, 0.171f, 0.181f, 0.192f,
    0.204f, 0.217f, 0.233f, 0.252f, 0.277f, 0.318f, 0.638f, 0.698f, 0.729f, 0.752f, 0.77f,  0.785f, 0.798f, 0.809f,
    0.819f, 0.829f, 0.838f, 0.846f, 0.854f, 0.861f, 0.868f, 0.874f, 0.88f,  0.886f, 0.892f, 0.897f, 0.902f, 0.907f,
    0.912f, 0.917f, 0.921f, 0.925f, 0.929f, 0.933f, 0.937f, 0.941f, 0.945f, 0.949f, 0.953f, 0.957f, 0.96f,  0.963f,
    0.966f, 0.969f, 0.972f, 0.975f, 0.978f, 0.981f, 0.984f, 0.987f, 0.99f,  0.993f, 0.996f, 0.998f, 1.0f};

// 50 intervals of 0.02 reach 1.0, the whole storm duration.
constexpr std::array<float, 51> RAIN_6 = {
    0.0f,    0.008f,  0.0162f, 0.0246f, 0.0333f, 0.0425f, 0.0524f, 0.063f,  0.0743f, 0.0863f, 0.099f,  0.1124f, 0.1265f,
    0.142f,  0.1595f, 0.18f,   0.205f,  0.255f,  0.345f,  0.437f,  0.53f,   0.603f,  0.633f,  0.66f,   0.684f,  0.705f,
    0.724f,  0.742f,  0.759f,  0.775f,  0.79f,   0.8043f, 0.818f,  0.8312f, 0.8439f, 0.8561f, 0.8678f, 0.879f,  0.8898f,
    0.9002f, 0.9103f, 0.9201f, 0.9297f, 0.9391f, 0.9483f, 0.9573f, 0.9661f, 0.9747f, 0.9832f, 0.9916f, 1.0f};

// Time increments (hours) of rain tables 1-6; table 6 is dimensionless (a storm duration of 1.0).
constexpr std::array<float, BUILT_IN_RAIN_TABLES> RAIN_TIME_INCREMENTS = {0.5f, 0.25f, 0.5f, 0.5f, 0.5f, 0.02f};

// Condition-1 values for curve numbers 5, 10, ..., 100, then the condition-3 values.
constexpr std::array<float, CURVE_NUMBER_VALUES> CURVE_NUMBERS = {
    1.0f,  4.0f,  7.0f,  9.0f,  12.0f, 15.0f,  19.0f, 23.0f, 27.0f, 31.0f, 35.0f, 40.0f, 45.0f, 51.0f,
    57.0f, 63.0f, 70.0f, 78.0f, 87.0f, 100.0f, 13.0f, 22.0f, 30.0f, 37.0f, 43.0f, 50.0f, 55.0f, 60.0f,
    65.0f, 70.0f, 74.0f, 78.0f, 82.0f, 85.0f,  88.0f, 91.0f, 94.0f, 96.0f, 98.0f, 100.0f};

// Fills a job's rain table from built-in values: the points, then 1.0 in every slot after the last
// point, so that a storm longer than the table reads the whole depth.
template <size_t N>
void installRainTable(RainTable& table, const std::array<float, N>& values, float timeIncrement) {
    // Stops the build if a table has more points than slots; otherwise the loop below would drop
    // the excess while pointCount still counted it.
    static_assert(N <= static_cast<size_t>(RAIN_SLOTS));
    const auto points = static_cast<int32_t>(N);
    // Job tables count from 1 and the built-in arrays from 0: with 49 points, slot 49 takes
    // values[48] and slot 50 is the first filled with 1.0.
    for (int32_t i = 1; i <= RAIN_SLOTS; ++i) table.values[i] = i <= points ? values[static_cast<size_t>(i - 1)] : 1.0f;
    // Counts the real points only, not the 1.0 filling; a value above 0 also marks the table as
    // loaded.
    table.pointCount = points;
    table.timeIncrement = timeIncrement;
}

}  // namespace

// Must run after zap, which would wipe these tables again. Tables 1-6 are overwritten in full, but
// for tables 7-9 only the runoff indicator is set, so their being empty depends on that earlier
// clearing.
void installBuiltInTables(Job& job) {
    DimensionlessHydrograph& d = job.dimensionless;
    const auto points = static_cast<int32_t>(DIMENSIONLESS_ORDINATES.size());
    // Slots past the last ordinate get 0.0, not the 1.0 of the rain tables, because the hydrograph
    // has fallen back to zero there while cumulative rain stays at its total.
    for (int32_t i = 1; i <= DIMHYD_SLOTS; ++i)
        d.ordinates[i] = i <= points ? DIMENSIONLESS_ORDINATES[static_cast<size_t>(i - 1)] : 0.0f;
    d.pointCount = points;
    d.peakRateFactor = DIMENSIONLESS_PEAK_RATE_FACTOR;
    d.timeIncrement = DIMENSIONLESS_TIME_INCREMENT;
    d.intervalsToPeak = DIMENSIONLESS_INTERVALS_TO_PEAK;
    d.ordinateSum = DIMENSIONLESS_ORDINATE_SUM;
    d.risingLimbArea = DIMENSIONLESS_RISING_LIMB_AREA;

    // Table n takes its time increment from index n - 1.
    installRainTable(job.rainTables[1], RAIN_1, RAIN_TIME_INCREMENTS[0]);
    installRainTable(job.rainTables[2], RAIN_2, RAIN_TIME_INCREMENTS[1]);
    installRainTable(job.rainTables[3], RAIN_3, RAIN_TIME_INCREMENTS[2]);
    installRainTable(job.rainTables[4], RAIN_4, RAIN_TIME_INCREMENTS[3]);
    installRainTable(job.rainTables[5], RAIN_5, RAIN_TIME_INCREMENTS[4]);
    installRainTable(job.rainTables[6], RAIN_6, RAIN_TIME_INCREMENTS[5]);
    for (int32_t n = 1; n <= RAIN_TABLES; ++n) job.rainTables[n].runoffIndicator = 0;
}

// The table is built once, on the first call, and shared by all callers through a const reference
// that stays valid to the program's end. It lies outside Job, so zap does not touch it.
const Table<float, CURVE_NUMBER_VALUES>& curveNumberConversion() {
    static const Table<float, CURVE_NUMBER_VALUES> table = [] {
        Table<float, CURVE_NUMBER_VALUES> t;
        // For condition-2 curve number 70, k is 14: t[14] is 51 for condition 1 and t[34] is 85
        // for condition 3.
        for (int32_t k = 1; k <= CURVE_NUMBER_VALUES; ++k) t[k] = CURVE_NUMBERS[static_cast<size_t>(k - 1)];
        return t;
    }();
    return table;
}

}  // namespace floodrun
