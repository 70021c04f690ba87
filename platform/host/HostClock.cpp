// platform/host/HostClock.cpp: local time from the C library, ticks from the steady clock.
#include "platform/host/HostClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace platform::host {

// A fixed time set by a test takes precedence. Otherwise tm counts years from 1900 and months from
// 0, so tm_year 126 and tm_mon 11 become 2026 and 12.
LocalTime HostClock::Now() {
    if (fixedTime_)
        return *fixedTime_;
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                     parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

std::string HostClock::DateTimeText(const LocalTime& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %d:%02d:%02d", t.day, t.month, t.year, t.hour, t.minute,
                  t.second);
    return text;
}

// The steady clock's epoch is unspecified, so only the difference between two readings has
// meaning.
std::uint64_t HostClock::TickMilliseconds() {
    if (fixedTicks_)
        return *fixedTicks_;
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

} // namespace platform::host
