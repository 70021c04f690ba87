// platform/host/Registry_host.h: the registry on Linux, a store of ours held in memory and, for tools that
// run more than once, kept in a file between runs.
#pragma once

#include "platform/Registry.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace platform::host {

/// Five empty roots at the start. Key and value names compare ignoring the case of ASCII, Latin-1 and
/// Cyrillic letters; names keep the case they were first written in. Values and subkeys are listed in the
/// order of their upper-cased names, as Wine's registry lists them.
class HostRegistry final : public Registry {
  public:
    HostRegistry();
    ~HostRegistry() override;
    HostRegistry(const HostRegistry&) = delete;
    HostRegistry& operator=(const HostRegistry&) = delete;

    std::optional<RegistryValue> GetValue(std::string_view key, std::string_view name) override;
    std::vector<std::string> ValueNames(std::string_view key) override;
    std::vector<std::string> SubKeys(std::string_view key) override;
    bool KeyExists(std::string_view key) override;
    common::Status CreateKey(std::string_view key) override;
    common::Status SetValue(std::string_view key, std::string_view name, const RegistryValue& value) override;
    common::Status DeleteValue(std::string_view key, std::string_view name) override;
    common::Status DeleteKey(std::string_view key) override;

    /// Writes the whole store to a host file as one "Windows Registry Editor Version 5.00" file, each root
    /// that holds anything as a section. String values lacking their terminator come back with one after
    /// Load, as they do through the system's registry editor; everything else comes back unchanged.
    common::Status Save(const std::string& hostFile);
    /// Replaces the whole store by the keys of a host file (one written by Save, or any registry script).
    /// On failure (a missing file, no script header) the store stays as it was.
    common::Status Load(const std::string& hostFile);

  private:
    struct Key;
    Key* Find(std::string_view key);

    std::array<std::unique_ptr<Key>, 5> roots_;
};

} // namespace platform::host
