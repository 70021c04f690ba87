// platform/Clock.h: wall-clock time and a monotonic tick count.
#pragma once

#include <cstdint>

namespace platform {

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual LocalTime Now() = 0;
    /// Milliseconds from an arbitrary start; never goes back.
    virtual std::uint64_t TickMilliseconds() = 0;
};

} // namespace platform
