// platform/RegistryPath.h: registry key paths taken apart into their root and subkey names, the way both
// registry implementations and the registry script reader understand them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class RegistryRoot {
    ClassesRoot,   // HKEY_CLASSES_ROOT, HKCR
    CurrentUser,   // HKEY_CURRENT_USER, HKCU
    LocalMachine,  // HKEY_LOCAL_MACHINE, HKLM
    Users,         // HKEY_USERS, HKU
    CurrentConfig, // HKEY_CURRENT_CONFIG, HKCC
};

struct RegistryKeyPath {
    RegistryRoot root = RegistryRoot::LocalMachine;
    std::vector<std::string> names; // subkey names below the root, outermost first; empty for the root itself
};

namespace regpath {

/// The most subkey levels below a root, and the longest subkey name in UTF-16 code units (the limits
/// Windows itself enforces).
inline constexpr std::size_t kMaxDepth = 512;
inline constexpr std::size_t kMaxNameLength = 255;

/// Parses "HKEY_LOCAL_MACHINE\Software\App" or "HKLM\Software\App"; the root name is matched in any letter
/// case. Empty names (a doubled or trailing backslash) are dropped, as the registry does. Nothing for an
/// unknown root, a name with a NUL, CR or LF, or one beyond the limits above.
std::optional<RegistryKeyPath> Parse(std::string_view key);

/// The long name of a root: "HKEY_LOCAL_MACHINE".
std::string_view RootName(RegistryRoot root);

/// The canonical text: the root's long name, then each subkey name after a backslash.
std::string Format(const RegistryKeyPath& path);

/// The canonical text of a key given as text, or nothing when Parse refuses it.
std::optional<std::string> Normalize(std::string_view key);

} // namespace regpath
} // namespace platform
