// platform/AppSettings.h: the authoring tool's per-user preferences, string values addressed by
// section and key under one application name, kept in the current user's registry.
#pragma once

#include "platform/Registry.h"

#include <string>
#include <string_view>

namespace platform {

class AppSettings {
  public:
    /// `registry` is borrowed and outlives the settings.
    AppSettings(Registry& registry, std::string_view appName);

    /// The stored text, or `fallback` when the value is missing or not text.
    std::string GetText(std::string_view section, std::string_view key, std::string_view fallback);
    /// A stored decimal number; `fallback` when missing or not a number.
    int GetNumber(std::string_view section, std::string_view key, int fallback);
    /// A stored "True"/"False" (any case); `fallback` for anything else.
    bool GetFlag(std::string_view section, std::string_view key, bool fallback);
    /// A store that cannot be written loses the change: preferences are never worth a message.
    void SetText(std::string_view section, std::string_view key, std::string_view text);

    /// The registry key of a section: HKEY_CURRENT_USER\Software\Pakrona\<application>\<section>.
    std::string SectionKey(std::string_view section) const;

  private:
    Registry& registry_;
    std::string appKey_;
};

} // namespace platform
