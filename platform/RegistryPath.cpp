// platform/RegistryPath.cpp: root names and the subkey limits of registry key paths.
#include "platform/RegistryPath.h"

#include "common/Utf16.h"

#include <array>

namespace platform::regpath {

namespace {

// One accepted spelling of a root; each root appears in the table below under its long name and
// under its short one.
struct RootAlias {
    std::string_view name;
    RegistryRoot root;
};

constexpr std::array<RootAlias, 10> kRootAliases = {{
    {"HKEY_CLASSES_ROOT", RegistryRoot::ClassesRoot},
    {"HKCR", RegistryRoot::ClassesRoot},
    {"HKEY_CURRENT_USER", RegistryRoot::CurrentUser},
    {"HKCU", RegistryRoot::CurrentUser},
    {"HKEY_LOCAL_MACHINE", RegistryRoot::LocalMachine},
    {"HKLM", RegistryRoot::LocalMachine},
    {"HKEY_USERS", RegistryRoot::Users},
    {"HKU", RegistryRoot::Users},
    {"HKEY_CURRENT_CONFIG", RegistryRoot::CurrentConfig},
    {"HKCC", RegistryRoot::CurrentConfig},
}};

// Root names are ASCII, so a plain letter comparison does; it runs for every key line of a script.
bool EqualsAsciiIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only a to z are folded to upper case; every other byte must match exactly.
        const auto upperA = static_cast<char>(a[i] >= 'a' && a[i] <= 'z' ? a[i] - 'a' + 'A' : a[i]);
        const auto upperB = static_cast<char>(b[i] >= 'a' && b[i] <= 'z' ? b[i] - 'a' + 'A' : b[i]);
        if (upperA != upperB)
            return false;
    }
    return true;
}

// A linear search over the ten aliases; an empty or unknown name gives nothing.
std::optional<RegistryRoot> RootByName(std::string_view name) {
    for (const RootAlias& alias : kRootAliases) {
        if (EqualsAsciiIgnoreCase(alias.name, name))
            return alias.root;
    }
    return std::nullopt;
}

bool IsAcceptableName(std::string_view name) {
    if (name.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos)
        return false;
    // Cheap bound first, so that a hostile megabyte-long name is not converted.
    if (name.size() > kMaxNameLength * 4)
        return false;
    // The limit counts UTF-16 code units, so 255 characters outside the basic plane, two units
    // each, are refused.
    return common::utf16::FromUtf8(name).size() <= kMaxNameLength;
}

} // namespace

std::optional<RegistryKeyPath> Parse(std::string_view key) {
    // With no backslash, npos makes the whole text the root name, so "HKLM" alone is the root with
    // no subkeys.
    const std::size_t rootEnd = key.find('\\');
    const std::optional<RegistryRoot> root = RootByName(key.substr(0, rootEnd));
    if (!root)
        return std::nullopt;

    RegistryKeyPath path;
    path.root = *root;
    std::size_t pos = rootEnd;
    // Each turn takes the text after the backslash at pos up to the next one; "HKLM\A\\B\" yields
    // A and B, and the empty pieces are skipped.
    while (pos != std::string_view::npos && pos < key.size()) {
        const std::size_t start = pos + 1;
        const std::size_t end = key.find('\\', start);
        const std::string_view name = key.substr(start, end == std::string_view::npos ? end : end - start);
        pos = end;
        if (name.empty())
            continue;
        // The depth check comes before the push, so the 513th name fails the whole parse.
        if (!IsAcceptableName(name) || path.names.size() == kMaxDepth)
            return std::nullopt;
        path.names.emplace_back(name);
    }
    return path;
}

std::string_view RootName(RegistryRoot root) {
    switch (root) {
    case RegistryRoot::ClassesRoot:
        return "HKEY_CLASSES_ROOT";
    case RegistryRoot::CurrentUser:
        return "HKEY_CURRENT_USER";
    case RegistryRoot::LocalMachine:
        return "HKEY_LOCAL_MACHINE";
    case RegistryRoot::Users:
        return "HKEY_USERS";
    case RegistryRoot::CurrentConfig:
        return "HKEY_CURRENT_CONFIG";
    }
    // Reached only for a value outside the named enumerators.
    return "";
}

// A path with no names formats as the bare long root name.
std::string Format(const RegistryKeyPath& path) {
    std::string text(RootName(path.root));
    for (const std::string& name : path.names) {
        text += '\\';
        text += name;
    }
    return text;
}

// Example: "hklm\Software\\App\" normalizes to "HKEY_LOCAL_MACHINE\Software\App"; the letter case
// below the root is kept.
std::optional<std::string> Normalize(std::string_view key) {
    const std::optional<RegistryKeyPath> path = Parse(key);
    if (!path)
        return std::nullopt;
    return Format(*path);
}

} // namespace platform::regpath
