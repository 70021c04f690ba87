// platform/Registry.cpp: the registry's text helpers written once over the virtual methods.
#include "platform/Registry.h"

#include "common/Utf16.h"

namespace platform {

// Only a REG_SZ value is read as text; a missing value or one of any other type, REG_EXPAND_SZ
// included, gives the empty string.
std::string Registry::GetString(std::string_view key, std::string_view name) {
    const std::optional<RegistryValue> value = GetValue(key, name);
    if (!value || value->type != static_cast<std::uint32_t>(RegistryValueType::String))
        return std::string();
    std::string text = common::utf16::ToUtf8FromLittleEndianBytes(value->data);
    // Cutting at the first NUL drops the stored terminator and anything after it, so bytes 41 00
    // 00 00 give "A".
    const std::size_t terminator = text.find('\0');
    if (terminator != std::string::npos)
        text.resize(terminator);
    return text;
}

common::Status Registry::SetString(std::string_view key, std::string_view name, std::string_view text) {
    std::string data = common::utf16::ToLittleEndianBytes(common::utf16::FromUtf8(text));
    // Two zero bytes form the UTF-16 terminator that GetString cuts at.
    data.append(2, '\0');
    return SetValue(key, name, {static_cast<std::uint32_t>(RegistryValueType::String), std::move(data)});
}

} // namespace platform
