// platform/host/HostEnvironment.cpp: the variables of the host environment, keyed by upper-case name.
#include "platform/host/HostEnvironment.h"

#include "common/WinPath.h"

namespace platform::host {

// Each variable goes through Set, so names are upper-cased and empty values dropped. When two
// names differ only in case, the later one in map order wins. For example, "Path" sorts after
// "PATH" because 'a' is 0x61 and 'A' is 0x41, so the value of "Path" is kept.
HostEnvironment::HostEnvironment(const std::map<std::string, std::string>& variables) {
    for (const auto& [name, value] : variables)
        Set(name, value);
}

// A missing variable gives an empty string, the same result as one set to an empty value.
std::string HostEnvironment::Get(std::string_view name) {
    const auto found = variables_.find(common::winpath::ToUpper(name));
    return found == variables_.end() ? std::string() : found->second;
}

void HostEnvironment::Set(std::string_view name, std::string_view value) {
    if (value.empty())
        variables_.erase(common::winpath::ToUpper(name));
    else
        variables_[common::winpath::ToUpper(name)] = std::string(value);
}

// windowsFolder_ is read on every call, so the result follows SetWindowsFolder.
std::string HostEnvironment::SystemFolder() {
    return common::winpath::Join(windowsFolder_, "system32");
}

std::string HostEnvironment::UpperCase(std::string_view text) {
    return common::winpath::ToUpper(text);
}

} // namespace platform::host
