// common/package/SystemLists.cpp: the system file and font lists and their zero-based payload names.
#include "common/package/SystemLists.h"

#include "common/LineFile.h"
#include "common/package/ProgramDescription.h"

#include <utility>

namespace common::package {

std::string SystemPayloadFileName(SystemList list, int index) {
    // The index is written in decimal without padding: Fonts with 12 gives "fnt12.00", SystemFiles
    // with 12 gives "sys12.00".
    return (list == SystemList::Fonts ? "fnt" : "sys") + std::to_string(index) + ".00";
}

std::string WriteSystemList(const std::vector<std::string>& names) {
    return linefile::WriteLines(names);
}

std::vector<SystemListEntry> ReadSystemList(std::string_view bytes, SystemList list) {
    std::vector<SystemListEntry> entries;
    for (std::string& name : linefile::ReadLines(bytes)) {
        SystemListEntry entry;
        // The index is the count of entries already pushed, so it equals the line's zero-based
        // position, empty lines included.
        entry.index = static_cast<int>(entries.size());
        entry.payloadName = SystemPayloadFileName(list, entry.index);
        // The check runs before the name is moved into the entry.
        entry.check = CheckFileName(name);
        entry.name = std::move(name);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string SystemFilesRecordName(std::string_view programName) {
    // The suffix is appended to the folder name form of the program name, not to the raw name.
    return ProgramFolderName(programName) + "_sys.lst";
}

} // namespace common::package
