// common/package/DialogList.cpp: the custom dialog list.
#include "common/package/DialogList.h"

#include "common/LineFile.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace common::package {

std::string WriteDialogList(const std::vector<std::string>& names) {
    // The count is capped at kMaxDialogs and cast to a signed difference for the iterator
    // arithmetic; seven names write only the first five.
    const auto count = static_cast<std::ptrdiff_t>(std::min(names.size(), kMaxDialogs));
    return linefile::WriteLines(std::vector<std::string>(names.begin(), names.begin() + count));
}

std::vector<DialogListEntry> ReadDialogList(std::string_view bytes) {
    std::vector<DialogListEntry> entries;
    for (std::string& name : linefile::ReadLines(bytes)) {
        // Reading stops at five entries, so any later lines never become entries.
        if (entries.size() == kMaxDialogs)
            break;
        DialogListEntry entry;
        // The check runs before the move below, because the move leaves the name empty.
        entry.check = CheckFileName(name);
        entry.name = std::move(name);
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace common::package
