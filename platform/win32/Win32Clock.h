// platform/win32/Win32Clock.h: local time and the tick count of Windows.
#pragma once

#include "platform/Clock.h"

namespace platform::win32 {

class Win32Clock final : public Clock {
  public:
    /// GetLocalTime.
    LocalTime Now() override;
    /// GetDateFormatW (short date) and GetTimeFormatW in the user's locale.
    std::string DateTimeText(const LocalTime& time) override;
    /// GetTickCount64, which does not wrap after 49 days as GetTickCount does.
    std::uint64_t TickMilliseconds() override;
};

} // namespace platform::win32
