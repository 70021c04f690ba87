// platform/Clock.h: wall-clock time and a monotonic tick count.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual LocalTime Now() = 0;
    /// `time` as the system writes a date and time for the user: its short date, a blank, its time.
    virtual std::string DateTimeText(const LocalTime& time) = 0;
    /// Milliseconds from an arbitrary start; never goes back.
    virtual std::uint64_t TickMilliseconds() = 0;
};

} // namespace platform
