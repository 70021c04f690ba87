// platform/win32/Win32Clock.cpp: SYSTEMTIME into our LocalTime.
#include "platform/win32/Win32Clock.h"

#include "platform/win32/Win32Api.h"

namespace platform::win32 {

LocalTime Win32Clock::Now() {
    SYSTEMTIME time{};
    ::GetLocalTime(&time);
    return LocalTime{time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond};
}

std::uint64_t Win32Clock::TickMilliseconds() {
    return ::GetTickCount64();
}

} // namespace platform::win32
