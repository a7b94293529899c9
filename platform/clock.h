// The run's date and time, taken once at start-up. Injectable, so that whole print files can be compared.
#pragma once

#include <string>

namespace platform {

struct Stamp {
    std::string date;  // "MM-DD-YY"
    std::string time;  // "HH:MM:SS"
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual Stamp now() = 0;
};

// The machine's local time.
class SystemClock final : public Clock {
public:
    Stamp now() override;
};

// Always the same stamp (tests, fuzzing, reproducible print files).
class FixedClock final : public Clock {
public:
    explicit FixedClock(Stamp stamp) : stamp_(std::move(stamp)) {}
    Stamp now() override { return stamp_; }

private:
    Stamp stamp_;
};

}  // namespace platform
