// script/model/RegistryValueList.cpp: value lines of the three data types and the sections of the list.
#include "script/model/RegistryValueList.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace script {

namespace {

// A line counts as a key line whenever it starts with '[', even if it never closes the bracket,
// and any such line ends the section before it.
bool IsKeyLine(std::string_view line) {
    return !line.empty() && line.front() == '[';
}

// Every non-empty line that is not a key line is a value line, so blank lines inside a section
// never count as values when RemoveRegistryValue decides whether to drop the key line.
bool IsValueLine(std::string_view line) {
    return !line.empty() && !IsKeyLine(line);
}

/// The lines of one key's section: its key line and the index after its last line.
struct Section {
    // Index of the section's key line, and the index of the next key line, or lines.size() when
    // the section runs to the end.
    std::size_t keyLine = 0;
    std::size_t end = 0;
};

// Takes the first line equal to "[key]" (an exact, case-sensitive match), then searches forward
// for the next key line. Example: {"[A]", "x", "[B]"} with key "A" gives keyLine 0 and end 2; key
// "C" gives nullopt.
std::optional<Section> FindSection(const std::vector<std::string>& lines, std::string_view key) {
    const auto keyLine = std::find(lines.begin(), lines.end(), RegistryKeyLine(key));
    if (keyLine == lines.end())
        return std::nullopt;
    const auto end =
        std::find_if(keyLine + 1, lines.end(), [](const std::string& line) { return IsKeyLine(line); });
    return Section{static_cast<std::size_t>(keyLine - lines.begin()),
                   static_cast<std::size_t>(end - lines.begin())};
}

std::string QuotedName(std::string_view name) {
    return "\"" + std::string(name) + "\"=";
}

} // namespace

std::string RegistryKeyLine(std::string_view key) {
    return "[" + std::string(key) + "]";
}

// Only REG_SZ wraps the value in quotes. Name "n", value "1", Dword gives "n"=dword:1.
std::string RegistryValueLine(std::string_view name, std::string_view value, RegistryDataType type) {
    if (type == RegistryDataType::String)
        return QuotedName(name) + "\"" + std::string(value) + "\"";
    return QuotedName(name) + RegistryValueNodeText(value, type);
}

// The return after the switch is reached only for a value outside the three enumerators, which
// then goes out as typed.
std::string RegistryValueNodeText(std::string_view value, RegistryDataType type) {
    switch (type) {
    case RegistryDataType::String:
        return std::string(value);
    case RegistryDataType::Dword:
        return "dword:" + std::string(value);
    case RegistryDataType::Binary:
        return "hex:" + std::string(value);
    }
    return std::string(value);
}

void AddRegistryValue(std::vector<std::string>& lines, std::string_view key, std::string_view valueLine) {
    const std::optional<Section> section = FindSection(lines, key);
    if (!section) {
        lines.push_back(RegistryKeyLine(key));
        lines.emplace_back(valueLine);
        return;
    }
    // Inserting at section->end puts the line before the next key line, so it becomes the
    // section's last line. For {"[A]", "x", "[B]"} and key A, it lands at index 2.
    lines.emplace(lines.begin() + static_cast<std::ptrdiff_t>(section->end), valueLine);
}

bool RemoveRegistryValue(std::vector<std::string>& lines, std::string_view key, std::string_view name,
                         std::string_view nodeValue) {
    const std::optional<Section> section = FindSection(lines, key);
    if (!section)
        return false;
    const std::string asString = RegistryValueLine(name, nodeValue, RegistryDataType::String);
    // For Dword and Binary, nodeValue already carries its "dword:" or "hex:" prefix, as
    // RegistryValueNodeText gives it, so the value is appended without quotes.
    const std::string asOther = QuotedName(name) + std::string(nodeValue);
    const auto first = lines.begin() + static_cast<std::ptrdiff_t>(section->keyLine + 1);
    const auto end = lines.begin() + static_cast<std::ptrdiff_t>(section->end);
    const auto found = std::find_if(
        first, end, [&](const std::string& line) { return line == asString || line == asOther; });
    if (found == end)
        return false;
    lines.erase(found);
    // The erased line lay inside the section, so the section now ends one index earlier. The key
    // line's index is unchanged because it comes before the erased line.
    const auto rest = lines.begin() + static_cast<std::ptrdiff_t>(section->end - 1);
    // Only value lines keep a section alive. When just blank lines or nothing are left, the key
    // line is removed and any blank lines stay where they are.
    if (std::none_of(lines.begin() + static_cast<std::ptrdiff_t>(section->keyLine + 1), rest,
                     [](const std::string& line) { return IsValueLine(line); }))
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(section->keyLine));
    return true;
}

} // namespace script
