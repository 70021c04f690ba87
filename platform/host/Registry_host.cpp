// platform/host/Registry_host.cpp: the host registry as a tree of keys per root; each level is a map by
// upper-cased UTF-16 name, which gives both the case-insensitive lookup and the listing order.
#include "platform/host/Registry_host.h"

#include "common/Utf16.h"
#include "common/WinPath.h"
#include "platform/RegistryExport.h"
#include "platform/RegistryPath.h"
#include "platform/host/HostError.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

namespace platform::host {

namespace {

// Folds a name into the map key: upper-cased first, so "Software" and "SOFTWARE" become the same
// key, then converted to UTF-16, so each map is ordered by the UTF-16 units of the upper-cased
// name.
std::u16string Folded(std::string_view name) {
    return common::utf16::FromUtf8(common::winpath::ToUpper(name));
}

// Error for text that regpath::Parse rejects; the message quotes the operation and the path as it
// was given.
common::Status BadKey(std::string_view operation, std::string_view key) {
    return common::Status::Error(common::ErrorCode::InvalidData, std::string(operation) + " '" +
                                                                     std::string(key) +
                                                                     "': not a registry key path");
}

// NotFound error; DeleteValue passes the key and the value name joined by a backslash as `object`.
common::Status Missing(std::string_view operation, std::string_view object) {
    return common::Status::Error(common::ErrorCode::NotFound,
                                 std::string(operation) + " '" + std::string(object) + "': not found");
}

} // namespace

struct HostRegistry::Key {
    struct NamedValue {
        std::string name;
        RegistryValue value;
    };

    // The spelling from the first write, which SubKeys returns; the map in the parent holds the
    // folded form as its key.
    std::string name;
    std::map<std::u16string, std::unique_ptr<Key>> subKeys;
    std::map<std::u16string, NamedValue> values;

    // Case-insensitive lookup of one direct child that never creates anything; returns nullptr
    // when there is no child of that name.
    Key* Child(std::string_view childName) {
        const auto it = subKeys.find(Folded(childName));
        return it == subKeys.end() ? nullptr : it->second.get();
    }

    // operator[] inserts an empty pointer for a new folded name, and only that case fills it in,
    // so the first spelling stays: ChildOrNew("Run") then ChildOrNew("RUN") return the same key,
    // still named "Run".
    Key& ChildOrNew(std::string_view childName) {
        std::unique_ptr<Key>& child = subKeys[Folded(childName)];
        if (!child) {
            child = std::make_unique<Key>();
            child->name = std::string(childName);
        }
        return *child;
    }
};

// Each root starts as an empty Key, so Find and CreateKey can dereference any root without a null
// check.
HostRegistry::HostRegistry() {
    for (std::unique_ptr<Key>& root : roots_)
        root = std::make_unique<Key>();
}

HostRegistry::~HostRegistry() = default;

// Walks from the parsed root through each name in turn; returns nullptr when the path does not
// parse or any level is missing, and the root itself when the path names no subkeys.
HostRegistry::Key* HostRegistry::Find(std::string_view key) {
    const std::optional<RegistryKeyPath> path = regpath::Parse(key);
    if (!path)
        return nullptr;
    Key* node = roots_[static_cast<std::size_t>(path->root)].get();
    for (const std::string& name : path->names) {
        node = node->Child(name);
        if (node == nullptr)
            return nullptr;
    }
    return node;
}

// A missing key and a missing value both give nullopt, so a caller cannot tell the two apart.
std::optional<RegistryValue> HostRegistry::GetValue(std::string_view key, std::string_view name) {
    const Key* node = Find(key);
    if (node == nullptr)
        return std::nullopt;
    const auto it = node->values.find(Folded(name));
    if (it == node->values.end())
        return std::nullopt;
    return it->second.value;
}

// Names come in the order of the folded map, in the spelling first written; an unknown key gives
// the same empty list as a key with no values.
std::vector<std::string> HostRegistry::ValueNames(std::string_view key) {
    std::vector<std::string> names;
    if (const Key* node = Find(key)) {
        for (const auto& [folded, value] : node->values)
            names.push_back(value.name);
    }
    return names;
}

std::vector<std::string> HostRegistry::SubKeys(std::string_view key) {
    std::vector<std::string> names;
    if (const Key* node = Find(key)) {
        for (const auto& [folded, child] : node->subKeys)
            names.push_back(child->name);
    }
    return names;
}

bool HostRegistry::KeyExists(std::string_view key) {
    return Find(key) != nullptr;
}

// Creates every missing level along the path and leaves existing ones untouched, keeping their
// spelling; a bare root path succeeds without changing anything.
common::Status HostRegistry::CreateKey(std::string_view key) {
    const std::optional<RegistryKeyPath> path = regpath::Parse(key);
    if (!path)
        return BadKey("create key", key);
    Key* node = roots_[static_cast<std::size_t>(path->root)].get();
    for (const std::string& name : path->names)
        node = &node->ChildOrNew(name);
    return common::Status::Ok();
}

common::Status HostRegistry::SetValue(std::string_view key, std::string_view name,
                                      const RegistryValue& value) {
    // The failure from CreateKey is reported again under "set value". After it succeeds every
    // level exists, so the Find below cannot return null.
    if (const common::Status created = CreateKey(key); !created.ok())
        return BadKey("set value", key);
    Key* node = Find(key);
    // try_emplace leaves an existing entry as it is, so writing "PATH" over "Path" replaces the
    // value but keeps the name "Path".
    auto [it, isNew] = node->values.try_emplace(Folded(name));
    if (isNew)
        it->second.name = std::string(name);
    it->second.value = value;
    return common::Status::Ok();
}

common::Status HostRegistry::DeleteValue(std::string_view key, std::string_view name) {
    Key* node = Find(key);
    if (node == nullptr || node->values.erase(Folded(name)) == 0)
        return Missing("delete value", std::string(key) + "\\" + std::string(name));
    return common::Status::Ok();
}

// Erasing the child's unique_ptr from its parent frees the whole subtree below it at once.
common::Status HostRegistry::DeleteKey(std::string_view key) {
    std::optional<RegistryKeyPath> path = regpath::Parse(key);
    if (!path)
        return BadKey("delete key", key);
    if (path->names.empty())
        return common::Status::Error(common::ErrorCode::AccessDenied,
                                     "delete key '" + std::string(key) + "': a root cannot be deleted");
    // Splits off the last name and formats the rest back into text to find the parent; for example
    // "HKEY_CURRENT_USER\Software\A" looks up "HKEY_CURRENT_USER\Software" and erases the folded
    // "A" from it.
    const std::string last = std::move(path->names.back());
    path->names.pop_back();
    Key* parent = Find(regpath::Format(*path));
    if (parent == nullptr || parent->subKeys.erase(Folded(last)) == 0)
        return Missing("delete key", key);
    return common::Status::Ok();
}

// Roots with no values and no subkeys are left out of the file; AddTree reads each remaining tree
// back through this object's public Registry methods.
common::Status HostRegistry::Save(const std::string& hostFile) {
    regexport::Writer writer;
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        const Key& root = *roots_[i];
        if (!root.values.empty() || !root.subKeys.empty())
            regexport::AddTree(*this, regpath::RootName(static_cast<RegistryRoot>(i)), writer);
    }
    // trunc makes sure an earlier, longer file leaves no bytes behind.
    std::ofstream out(hostFile, std::ios::binary | std::ios::trunc);
    if (!out)
        return ErrnoStatus(errno, "save registry", hostFile);
    const std::string bytes = writer.Bytes();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked after close so that a failed write or flush is also caught; a stream can fail
    // without setting errno, hence the EIO fallback.
    if (!out)
        return ErrnoStatus(errno != 0 ? errno : EIO, "save registry", hostFile);
    return common::Status::Ok();
}

common::Status HostRegistry::Load(const std::string& hostFile) {
    std::ifstream in(hostFile, std::ios::binary);
    if (!in)
        return ErrnoStatus(errno, "load registry", hostFile);
    // Reads the whole file into memory in one pass before anything is parsed.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return ErrnoStatus(errno != 0 ? errno : EIO, "load registry", hostFile);

    // Imports into a separate store, so a failure partway through leaves this store untouched.
    HostRegistry loaded;
    if (const common::Status status = loaded.Import(bytes); !status.ok())
        return status.WithContext("load registry '" + hostFile + "'");
    // All five roots are replaced in one move, and the old trees are freed with them.
    roots_ = std::move(loaded.roots_);
    return common::Status::Ok();
}

} // namespace platform::host
