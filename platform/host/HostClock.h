// platform/host/HostClock.h: the real clock, or a fixed time and tick count that a test sets.
#pragma once

#include "platform/Clock.h"

#include <optional>

namespace platform::host {

class HostClock final : public Clock {
  public:
    /// The local time of the host, or the fixed time once one is set.
    LocalTime Now() override;
    /// A fixed form, that of a Russian system: "14.12.2026 9:05:07".
    std::string DateTimeText(const LocalTime& time) override;
    /// The host's monotonic clock, or the fixed tick count once one is set.
    std::uint64_t TickMilliseconds() override;

    void SetFixedTime(const LocalTime& time) { fixedTime_ = time; }
    void SetFixedTicks(std::uint64_t milliseconds) { fixedTicks_ = milliseconds; }

  private:
    std::optional<LocalTime> fixedTime_;
    std::optional<std::uint64_t> fixedTicks_;
};

} // namespace platform::host
