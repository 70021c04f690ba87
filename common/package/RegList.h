// common/package/RegList.h: reg.lst, the REGEDIT4 registry script of a package that Setup hands to the
// system's registry editor.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace common::package {

inline constexpr std::string_view kRegistryHeader = "REGEDIT4";

/// "REGEDIT4", an empty line, the registry list's lines as typed and, when `addToProgramList` is set, the
/// five program-list lines for the program name. The name goes into the key names as it is; in the
/// DisplayName value a backslash or double quote is escaped, so that the value reads back as the name.
std::string WriteRegistryList(const std::vector<std::string>& registryLines, std::string_view programName,
                              bool addToProgramList);

struct RegistryList {
    bool hasHeader = false;           // line 1 is "REGEDIT4" and line 2 is empty
    std::vector<std::string> entries; // the lines after the first two
};

RegistryList ReadRegistryList(std::string_view bytes);

} // namespace common::package
