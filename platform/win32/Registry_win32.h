// platform/win32/Registry_win32.h: the Windows registry through the W registry API; scripts are imported
// by our own reader (Registry::Import), not by starting the registry editor.
#pragma once

#include "platform/Registry.h"

namespace platform::win32 {

/// Works on the 64-bit view, the one our 64-bit programs see anyway. Keys given by short root names
/// (HKLM, HKCU, HKCR, HKU, HKCC) are accepted.
class Win32Registry final : public Registry {
  public:
    std::optional<RegistryValue> GetValue(std::string_view key, std::string_view name) override;
    std::vector<std::string> ValueNames(std::string_view key) override;
    std::vector<std::string> SubKeys(std::string_view key) override;
    bool KeyExists(std::string_view key) override;
    common::Status CreateKey(std::string_view key) override;
    common::Status SetValue(std::string_view key, std::string_view name, const RegistryValue& value) override;
    common::Status DeleteValue(std::string_view key, std::string_view name) override;
    common::Status DeleteKey(std::string_view key) override;
};

} // namespace platform::win32
