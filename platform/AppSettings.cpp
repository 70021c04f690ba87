// platform/AppSettings.cpp: the preferences store over the registry.
#include "platform/AppSettings.h"

#include "common/WinPath.h"

#include <charconv>
#include <optional>

namespace platform {

// Every section key is appKey_ followed by a backslash and the section name.
AppSettings::AppSettings(Registry& registry, std::string_view appName)
    : registry_(registry), appKey_("HKEY_CURRENT_USER\\Software\\Pakrona\\" + std::string(appName)) {}

std::string AppSettings::SectionKey(std::string_view section) const {
    return appKey_ + "\\" + std::string(section);
}

// The value's type is checked before reading, so a number or binary value yields fallback instead
// of being read as text.
std::string AppSettings::GetText(std::string_view section, std::string_view key, std::string_view fallback) {
    const std::string sectionKey = SectionKey(section);
    const std::optional<RegistryValue> value = registry_.GetValue(sectionKey, key);
    if (!value || value->type != static_cast<std::uint32_t>(RegistryValueType::String))
        return std::string(fallback);
    return registry_.GetString(sectionKey, key);
}

int AppSettings::GetNumber(std::string_view section, std::string_view key, int fallback) {
    // A missing value becomes "", which reaches the npos check and returns fallback. After spaces
    // are trimmed at both ends, from_chars must consume all the rest. For example, " 42 " gives
    // 42, while "42x", "+5" and an out-of-range value all give fallback.
    std::string text = GetText(section, key, "");
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return fallback;
    int number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + start, end, number);
    return error == std::errc() && stop == end ? number : fallback;
}

bool AppSettings::GetFlag(std::string_view section, std::string_view key, bool fallback) {
    // Comparing in upper case accepts "true", "True" and "TRUE" alike.
    const std::string text = common::winpath::ToUpper(GetText(section, key, ""));
    if (text == "TRUE")
        return true;
    if (text == "FALSE")
        return false;
    return fallback;
}

// The status of the write is discarded.
void AppSettings::SetText(std::string_view section, std::string_view key, std::string_view text) {
    (void)registry_.SetString(SectionKey(section), key, text);
}

} // namespace platform
