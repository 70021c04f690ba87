// script/model/RegistryValueList.h: the registry value list of a script, lines in registration-file syntax
// kept in sections: each key line is followed by the value lines of that key, up to the next key line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace script {

enum class RegistryDataType { String, Dword, Binary };

/// "[" + key + "]".
std::string RegistryKeyLine(std::string_view key);

/// "name"="value" (REG_SZ), "name"=dword:value or "name"=hex:value; names and values go in as typed.
std::string RegistryValueLine(std::string_view name, std::string_view value, RegistryDataType type);

/// The value as the registry tree shows it: as typed (REG_SZ), or after "dword:" or "hex:".
std::string RegistryValueNodeText(std::string_view value, RegistryDataType type);

/// Adds a value line to the section of `key` (its first key line), after the section's last line; when
/// the list has no key line for `key`, appends the key line and then the value line.
void AddRegistryValue(std::vector<std::string>& lines, std::string_view key, std::string_view valueLine);

/// Removes, from the section of `key`, the first value line of parameter `name` whose value is
/// `nodeValue` as the tree shows it: "name"="nodeValue" or "name"=nodeValue. A section left without value
/// lines loses its key line too. False, and nothing changed, when the section holds no such line.
bool RemoveRegistryValue(std::vector<std::string>& lines, std::string_view key, std::string_view name,
                         std::string_view nodeValue);

} // namespace script
