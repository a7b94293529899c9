// The machine's local date and time for the run stamp: "MM-DD-YY" and "HH:MM:SS".
// Taken once at start-up; tests use a fixed stamp instead.
#include "platform/clock.h"

#include <ctime>

namespace platform {

Stamp SystemClock::now() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    Stamp stamp{"00-00-00", "00:00:00"};
    if (localtime_r(&t, &local) == nullptr) return stamp;  // no local time: a neutral stamp
    char date[16];
    char time[16];
    if (std::strftime(date, sizeof date, "%m-%d-%y", &local) == 8) stamp.date = date;
    if (std::strftime(time, sizeof time, "%H:%M:%S", &local) == 8) stamp.time = time;
    return stamp;
}

}  // namespace platform
