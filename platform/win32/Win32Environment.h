// platform/win32/Win32Environment.h: environment variables, the real Windows version, the system folders
// and this process's command line, from the Win32 API.
#pragma once

#include "platform/Environment.h"

namespace platform::win32 {

class Win32Environment final : public Environment {
  public:
    std::string Get(std::string_view name) override;
    /// An empty value removes the variable.
    void Set(std::string_view name, std::string_view value) override;
    /// From RtlGetVersion, which, unlike GetVersionExW, is not capped by the program's manifest.
    std::string WindowsVersion() override;
    std::string WindowsFolder() override;
    std::string SystemFolder() override;
    std::string CommandLine() override;
    std::string ErrorDescription(long osError) override;
    std::string UpperCase(std::string_view text) override;
};

} // namespace platform::win32
