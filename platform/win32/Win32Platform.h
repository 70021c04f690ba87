// platform/win32/Win32Platform.h: every Win32 service of a program in one object, handed to forms and
// engines as a platform::Platform.
#pragma once

#include "platform/Platform.h"
#include "platform/win32/Registry_win32.h"
#include "platform/win32/Win32Clock.h"
#include "platform/win32/Win32Environment.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Processes.h"
#include "platform/win32/Win32Shell.h"

namespace platform::win32 {

class Win32Platform {
  public:
    Win32Platform() = default;
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    /// Borrowed services; valid as long as this object.
    platform::Platform& Services() { return services_; }

  private:
    Win32FileSystem fs_;
    Win32Environment env_;
    Win32Processes processes_;
    Win32Registry registry_;
    Win32Shell shell_{env_, processes_};
    Win32Clock clock_;
    platform::Platform services_{fs_, env_, processes_, registry_, shell_, clock_};
};

} // namespace platform::win32
