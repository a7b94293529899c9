// The output options of a standard control record (PEAK, HYD, ELEV, VOL, FILE, SUM in columns 61-71)
// as a set of flags: what the operation's hydrograph report prints, punches and summarizes.
#pragma once

#include <cstdint>

#include "floodrun/base/capacities.h"

namespace floodrun {

// Each option by its place among the six option columns of the record, 1-6.
enum class OutputOption : int32_t { Peak = 1, Hyd = 2, Elev = 3, Vol = 4, File = 5, Sum = 6 };

// The option's place among the record's option columns, as the 1-based tables of the columns use it.
constexpr int32_t optionColumn(OutputOption option) { return static_cast<int32_t>(option); }

class OutputOptions {
public:
    constexpr OutputOptions() = default;

    // The options whose columns are not 0, from the record's six option columns (1-based).
    template <class Columns>
    static constexpr OutputOptions fromColumns(const Columns& columns) {
        OutputOptions options;
        for (int32_t k = 1; k <= COUNT; ++k) options.set(static_cast<OutputOption>(k), columns[k] != 0);
        return options;
    }

    constexpr bool has(OutputOption option) const { return (bits_ & bit(option)) != 0; }
    constexpr bool any() const { return bits_ != 0; }
    constexpr void set(OutputOption option, bool on = true) {
        bits_ = static_cast<uint8_t>(on ? bits_ | bit(option) : bits_ & ~bit(option));
    }
    constexpr void clear(OutputOption option) { set(option, false); }
    // 1 when the option is set, else 0: the option's digit as the saved list and the listing write it.
    constexpr int32_t digit(OutputOption option) const { return has(option) ? 1 : 0; }

    friend constexpr bool operator==(OutputOptions, OutputOptions) = default;

    static constexpr int32_t COUNT = OUTPUT_OPTIONS;

private:
    static constexpr uint8_t bit(OutputOption option) {
        return static_cast<uint8_t>(1u << static_cast<uint32_t>(static_cast<int32_t>(option) - 1));
    }
    uint8_t bits_ = 0;
};

}  // namespace floodrun
