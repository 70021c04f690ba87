// platform/tests/HostClockTest.cpp: the fixed date-and-time form of the host clock.
#include "platform/host/HostClock.h"

#include <gtest/gtest.h>

namespace platform::host {
namespace {

TEST(HostClockTest, DateTimeTextIsTheRussianSystemsForm) {
    HostClock clock;
    EXPECT_EQ(clock.DateTimeText({2026, 12, 14, 9, 5, 7}), "14.12.2026 9:05:07");
    EXPECT_EQ(clock.DateTimeText({2004, 1, 2, 17, 4, 5}), "02.01.2004 17:04:05");
    clock.SetFixedTime({2004, 12, 13, 0, 0, 0});
    EXPECT_EQ(clock.DateTimeText(clock.Now()), "13.12.2004 0:00:00");
}

} // namespace
} // namespace platform::host
