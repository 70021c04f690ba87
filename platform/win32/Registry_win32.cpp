// platform/win32/Registry_win32.cpp: each call opens the key it needs and closes it again; key paths are
// taken apart by regpath, so that both registries accept and refuse the same paths.
#include "platform/win32/Registry_win32.h"

#include "platform/RegistryPath.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Error.h"

#include <limits>

namespace platform::win32 {

namespace {

// The longest names Windows allows, in characters, plus the terminator.
constexpr DWORD kKeyNameBuffer = 256;
constexpr DWORD kValueNameBuffer = 16384;

/// An open registry key, closed with RegCloseKey.
class ScopedKey {
  public:
    ScopedKey() = default;
    ~ScopedKey() {
        if (key_ != nullptr)
            RegCloseKey(key_);
    }
    ScopedKey(const ScopedKey&) = delete;
    ScopedKey& operator=(const ScopedKey&) = delete;

    // Gives RegOpenKeyExW or RegCreateKeyExW the address to store the opened key in. The
    // destructor then closes whatever was stored there.
    HKEY* Receive() { return &key_; }
    HKEY get() const { return key_; }

  private:
    HKEY key_ = nullptr;
};

// A parsed key path: the predefined root handle plus the names below it joined with backslashes,
// as the W functions take them.
struct Location {
    HKEY root = nullptr;
    std::wstring subKey; // empty for the root itself
};

// Every enumerator has a case. The trailing nullptr is reached only for a value outside the
// enumeration.
HKEY RootHandle(RegistryRoot root) {
    switch (root) {
    case RegistryRoot::ClassesRoot:
        return HKEY_CLASSES_ROOT;
    case RegistryRoot::CurrentUser:
        return HKEY_CURRENT_USER;
    case RegistryRoot::LocalMachine:
        return HKEY_LOCAL_MACHINE;
    case RegistryRoot::Users:
        return HKEY_USERS;
    case RegistryRoot::CurrentConfig:
        return HKEY_CURRENT_CONFIG;
    }
    return nullptr;
}

// A path that regpath::Parse refuses gives nullopt, and every caller turns that into its own
// refusal. Otherwise the names are joined: "Software" and "Example" become "Software\Example". A
// bare root gives an empty subKey.
std::optional<Location> Locate(std::string_view key) {
    const std::optional<RegistryKeyPath> path = regpath::Parse(key);
    if (!path)
        return std::nullopt;
    std::string subKey;
    for (const std::string& name : path->names) {
        if (!subKey.empty())
            subKey += '\\';
        subKey += name;
    }
    return Location{RootHandle(path->root), Wide(subKey)};
}

// Marks a path that failed to parse as InvalidData, keeping it apart from failures the registry
// API reports.
common::Status BadKey(std::string_view operation, std::string_view key) {
    return common::Status::Error(common::ErrorCode::InvalidData, std::string(operation) + " '" +
                                                                     std::string(key) +
                                                                     "': not a registry key path");
}

// No WOW64 view flag is added to the access mask. With an empty subKey, RegOpenKeyExW returns a
// new handle to the root itself.
LSTATUS Open(const Location& location, REGSAM access, ScopedKey& key) {
    return RegOpenKeyExW(location.root, location.subKey.c_str(), 0, access, key.Receive());
}

} // namespace

// Every failure gives nullopt, whether the path is unparsable, the key or value is missing, or
// access is denied. Callers cannot tell these apart.
std::optional<RegistryValue> Win32Registry::GetValue(std::string_view key, std::string_view name) {
    const std::optional<Location> location = Locate(key);
    ScopedKey handle;
    if (!location || Open(*location, KEY_QUERY_VALUE, handle) != ERROR_SUCCESS)
        return std::nullopt;
    const std::wstring valueName = Wide(name);
    // The value may grow between asking for its size and reading it; then ask again.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD type = 0;
        DWORD size = 0;
        if (RegQueryValueExW(handle.get(), valueName.c_str(), nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS)
            return std::nullopt;
        // The size is in bytes, so the data is kept as raw bytes for any type, with the type
        // alongside. Nothing is converted here.
        std::string data(size, '\0');
        const LSTATUS status = RegQueryValueExW(handle.get(), valueName.c_str(), nullptr, &type,
                                                reinterpret_cast<BYTE*>(data.data()), &size);
        if (status == ERROR_MORE_DATA)
            continue;
        if (status != ERROR_SUCCESS)
            return std::nullopt;
        // The second call reports the bytes it actually wrote, which may be fewer than the first
        // call announced.
        data.resize(size);
        return RegistryValue{type, std::move(data)};
    }
    return std::nullopt;
}

// Enumerates from index 0 until RegEnumValueW fails. Any failure, not only the end of the list,
// stops the loop and returns the names gathered so far. A missing or unopenable key gives an empty
// list.
std::vector<std::string> Win32Registry::ValueNames(std::string_view key) {
    std::vector<std::string> names;
    const std::optional<Location> location = Locate(key);
    ScopedKey handle;
    if (!location || Open(*location, KEY_QUERY_VALUE, handle) != ERROR_SUCCESS)
        return names;
    std::wstring buffer(kValueNameBuffer, L'\0');
    for (DWORD index = 0;; ++index) {
        // The length is both input and output: the call overwrites it with the name's length in
        // characters, without the terminator. It must therefore be reset to the full buffer before
        // each call.
        DWORD length = kValueNameBuffer;
        if (RegEnumValueW(handle.get(), index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names.push_back(Narrow(std::wstring_view(buffer.data(), length)));
    }
    return names;
}

// Same enumeration as ValueNames, over subkeys, with the smaller key-name buffer and enumerate
// access.
std::vector<std::string> Win32Registry::SubKeys(std::string_view key) {
    std::vector<std::string> names;
    const std::optional<Location> location = Locate(key);
    ScopedKey handle;
    if (!location || Open(*location, KEY_ENUMERATE_SUB_KEYS, handle) != ERROR_SUCCESS)
        return names;
    std::wstring buffer(kKeyNameBuffer, L'\0');
    for (DWORD index = 0;; ++index) {
        DWORD length = kKeyNameBuffer;
        if (RegEnumKeyExW(handle.get(), index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names.push_back(Narrow(std::wstring_view(buffer.data(), length)));
    }
    return names;
}

// The key is opened with query access, so a key that exists but cannot be queried by this process
// reports false.
bool Win32Registry::KeyExists(std::string_view key) {
    const std::optional<Location> location = Locate(key);
    ScopedKey handle;
    return location && Open(*location, KEY_QUERY_VALUE, handle) == ERROR_SUCCESS;
}

// RegCreateKeyExW opens an existing key or creates it along with any missing parents, so an
// existing key is success. The key is non-volatile and persists.
common::Status Win32Registry::CreateKey(std::string_view key) {
    const std::optional<Location> location = Locate(key);
    if (!location)
        return BadKey("create key", key);
    ScopedKey handle;
    const LSTATUS status =
        RegCreateKeyExW(location->root, location->subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_QUERY_VALUE, nullptr, handle.Receive(), nullptr);
    if (status != ERROR_SUCCESS)
        return Win32Status(static_cast<unsigned long>(status), "create key", key);
    return common::Status::Ok();
}

common::Status Win32Registry::SetValue(std::string_view key, std::string_view name,
                                       const RegistryValue& value) {
    const std::optional<Location> location = Locate(key);
    if (!location)
        return BadKey("set value", key);
    // Used only in messages, to name the value as "key\name".
    const std::string object = std::string(key) + "\\" + std::string(name);
    // RegSetValueExW takes the size as a DWORD, so larger data is refused rather than cut short by
    // the cast.
    if (value.data.size() > std::numeric_limits<DWORD>::max())
        return common::Status::Error(common::ErrorCode::InvalidData,
                                     "set value '" + object + "': data too large");
    ScopedKey handle;
    // The key is created if missing, so callers need not call CreateKey before setting a value.
    LSTATUS status =
        RegCreateKeyExW(location->root, location->subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, handle.Receive(), nullptr);
    if (status != ERROR_SUCCESS)
        return Win32Status(static_cast<unsigned long>(status), "set value", object);
    status = RegSetValueExW(handle.get(), Wide(name).c_str(), 0, value.type,
                            reinterpret_cast<const BYTE*>(value.data.data()),
                            static_cast<DWORD>(value.data.size()));
    if (status != ERROR_SUCCESS)
        return Win32Status(static_cast<unsigned long>(status), "set value", object);
    return common::Status::Ok();
}

// Unlike SetValue, the key must already exist. A failure to open and a failure to delete are both
// reported through Win32Status with the same object name.
common::Status Win32Registry::DeleteValue(std::string_view key, std::string_view name) {
    const std::optional<Location> location = Locate(key);
    if (!location)
        return BadKey("delete value", key);
    const std::string object = std::string(key) + "\\" + std::string(name);
    ScopedKey handle;
    LSTATUS status = Open(*location, KEY_SET_VALUE, handle);
    if (status == ERROR_SUCCESS)
        status = RegDeleteValueW(handle.get(), Wide(name).c_str());
    if (status != ERROR_SUCCESS)
        return Win32Status(static_cast<unsigned long>(status), "delete value", object);
    return common::Status::Ok();
}

common::Status Win32Registry::DeleteKey(std::string_view key) {
    const std::optional<Location> location = Locate(key);
    if (!location)
        return BadKey("delete key", key);
    // An empty subKey means the path named a root. It is refused with AccessDenied before any
    // registry call.
    if (location->subKey.empty())
        return common::Status::Error(common::ErrorCode::AccessDenied,
                                     "delete key '" + std::string(key) + "': a root cannot be deleted");
    // RegDeleteTreeW removes the key together with all its subkeys and values.
    const LSTATUS status = RegDeleteTreeW(location->root, location->subKey.c_str());
    if (status != ERROR_SUCCESS)
        return Win32Status(static_cast<unsigned long>(status), "delete key", key);
    return common::Status::Ok();
}

} // namespace platform::win32
