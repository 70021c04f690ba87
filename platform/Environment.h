// platform/Environment.h: environment variables, the running Windows version and the system folders.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Environment {
  public:
    virtual ~Environment() = default;
    /// Empty when the variable is not set.
    virtual std::string Get(std::string_view name) = 0;
    virtual void Set(std::string_view name, std::string_view value) = 0;
    /// "major.minor.build", such as "10.0.19045".
    virtual std::string WindowsVersion() = 0;
    /// The Windows folder and its System32 folder, such as "C:\windows" and "C:\windows\system32".
    virtual std::string WindowsFolder() = 0;
    virtual std::string SystemFolder() = 0;
    /// The whole command line of this process after the program name.
    virtual std::string CommandLine() = 0;
    /// The system's description of an OS error number, without a final full stop or line end.
    virtual std::string ErrorDescription(long osError) = 0;
    /// The text in capitals by the case rules of the user's locale (Cyrillic letters too), one character
    /// for one, for comparisons that ignore letter case.
    virtual std::string UpperCase(std::string_view text) = 0;
};

} // namespace platform
