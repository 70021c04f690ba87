// platform/win32/Win32Clock.cpp: SYSTEMTIME into our LocalTime.
#include "platform/win32/Win32Clock.h"

#include "common/Utf16.h"
#include "platform/win32/Win32Api.h"

namespace platform::win32 {

LocalTime Win32Clock::Now() {
    SYSTEMTIME time{};
    ::GetLocalTime(&time);
    // Only date and clock fields are kept; the day of the week and the milliseconds of SYSTEMTIME
    // are dropped.
    return LocalTime{time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond};
}

std::string Win32Clock::DateTimeText(const LocalTime& t) {
    SYSTEMTIME time{};
    // The fields are narrowed to WORD as SYSTEMTIME holds them.
    time.wYear = static_cast<WORD>(t.year);
    time.wMonth = static_cast<WORD>(t.month);
    time.wDay = static_cast<WORD>(t.day);
    time.wHour = static_cast<WORD>(t.hour);
    time.wMinute = static_cast<WORD>(t.minute);
    time.wSecond = static_cast<WORD>(t.second);
    // Both buffers start empty, so a format call that fails leaves its half blank rather than
    // unterminated.
    wchar_t date[80] = L"";
    wchar_t clock[80] = L"";
    ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, date, 80);
    ::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &time, nullptr, clock, 80);
    // The result is "<date> <time>", joined by one space in the user's locale forms.
    return common::utf16::ToUtf8(reinterpret_cast<const char16_t*>(date)) + " " +
           common::utf16::ToUtf8(reinterpret_cast<const char16_t*>(clock));
}

std::uint64_t Win32Clock::TickMilliseconds() {
    // Milliseconds since the system started.
    return ::GetTickCount64();
}

} // namespace platform::win32
