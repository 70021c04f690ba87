// platform/Registry.h: reading, deleting and importing registry keys and values.
#pragma once

#include "common/Status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class RegistryValueType : std::uint32_t {
    None = 0,
    String = 1,       // REG_SZ
    ExpandString = 2, // REG_EXPAND_SZ
    Binary = 3,       // REG_BINARY
    Dword = 4,        // REG_DWORD
    MultiString = 7,  // REG_MULTI_SZ
    Qword = 11,       // REG_QWORD
};

/// A value as stored: `data` holds the raw bytes as Windows keeps them (strings in UTF-16LE with
/// their terminator, DWORD little-endian); `type` may be any number, also ones not named above.
struct RegistryValue {
    std::uint32_t type = 0;
    std::string data;
};

/// Keys are full paths that begin with the root's long name, "HKEY_LOCAL_MACHINE\Software\...", or its
/// short one (HKLM, HKCU, HKCR, HKU, HKCC); see RegistryPath.h. Key and value names compare without regard
/// to letter case, as in Windows. The default value of a key has the empty name.
class Registry {
  public:
    virtual ~Registry() = default;
    virtual std::optional<RegistryValue> GetValue(std::string_view key, std::string_view name) = 0;
    /// Names of the key's values; empty when the key does not exist.
    virtual std::vector<std::string> ValueNames(std::string_view key) = 0;
    /// Names (not paths) of the key's direct subkeys; empty when the key does not exist.
    virtual std::vector<std::string> SubKeys(std::string_view key) = 0;
    virtual bool KeyExists(std::string_view key) = 0;

    /// Creates the key and its missing parents; an existing key is fine.
    virtual common::Status CreateKey(std::string_view key) = 0;
    /// Creates the key when it is missing.
    virtual common::Status SetValue(std::string_view key, std::string_view name,
                                    const RegistryValue& value) = 0;
    /// NotFound when the value (or its key) does not exist.
    virtual common::Status DeleteValue(std::string_view key, std::string_view name) = 0;
    /// Deletes the key with all its subkeys; NotFound when it does not exist. A root cannot be deleted.
    virtual common::Status DeleteKey(std::string_view key) = 0;

    /// Imports a registry script (REGEDIT4 or version 5 export) through our own reader, regscript::Parse.
    /// Like the system's registry editor it goes on after a failed change and skips malformed lines; the
    /// result is the first failure, or InvalidData when the file has no registry script header. Deleting a
    /// key or value that is not there is no failure.
    common::Status Import(std::string_view scriptBytes);
    /// The key with its values and subkeys as a "Windows Registry Editor Version 5.00" file (see
    /// RegistryExport.h); NotFound when the key does not exist.
    common::Result<std::string> Export(std::string_view key);
    /// Convenience for a REG_SZ value as UTF-8 text (up to its terminator); empty when missing or of
    /// another type.
    std::string GetString(std::string_view key, std::string_view name);
    /// Writes `text` as a REG_SZ value.
    common::Status SetString(std::string_view key, std::string_view name, std::string_view text);
};

} // namespace platform
