// common/package/RegList.h: reg.lst, the registry script of a package that Setup hands to the system's
// registry editor, written in the form that editor reads alike under every code page (RegistryFile.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace common::package {

/// The file of "Windows Registry Editor Version 5.00", an empty line, the registry list's lines as typed and,
/// when `addToProgramList` is set, the five program-list lines for the program name. The name goes into the
/// key names as it is; in the DisplayName value a backslash or double quote is escaped, so that the value
/// reads back as the name.
std::string WriteRegistryList(const std::vector<std::string>& registryLines, std::string_view programName,
                              bool addToProgramList);

struct RegistryList {
    bool hasHeader = false; // line 1 is a script header (also older packages' "REGEDIT4"), line 2 empty
    std::vector<std::string> entries; // the lines after the first two
};

/// Reads the file in either encoding (RegistryFile.h).
RegistryList ReadRegistryList(std::string_view bytes);

} // namespace common::package
