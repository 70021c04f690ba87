// common/package/SystemLists.h: sys.lst and fonts.lst, the shared system files and fonts of a package,
// one file name a line, each line installed from a payload file numbered from 0.
#pragma once

#include "common/package/NameCheck.h"

#include <string>
#include <string_view>
#include <vector>

namespace common::package {

enum class SystemList {
    SystemFiles, // sys.lst, payload sysI.00; also the installed copy <WINDIR>\SYSTEM\<name>_sys.lst
    Fonts,       // fonts.lst, payload fntI.00
};

struct SystemListEntry {
    std::string name;        // the file name in the system or font folder, as the line holds it
    int index = 0;           // 0 for the first line, empty lines counted
    std::string payloadName; // "sys" or "fnt" + index + ".00"
    /// Empty lines install nothing; Invalid names would leave the system or font folder: skip them.
    NameCheck check = NameCheck::Empty;
};

/// "sys" + index + ".00" or "fnt" + index + ".00".
std::string SystemPayloadFileName(SystemList list, int index);

/// One line per file name, in list order.
std::string WriteSystemList(const std::vector<std::string>& names);

/// Every line becomes an entry, empty ones included, so that line I+1 always belongs to payload I.
std::vector<SystemListEntry> ReadSystemList(std::string_view bytes, SystemList list);

/// The name of the installed copy in <WINDIR>\SYSTEM: ProgramFolderName(programName) + "_sys.lst".
std::string SystemFilesRecordName(std::string_view programName);

} // namespace common::package
