// common/package/fuzz/DialogListFuzz.cpp: dialog.des from any bytes: at most five names, and a Valid one
// stays in the package folder.
#include "common/WinPath.h"
#include "common/package/DialogList.h"
#include "common/package/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

using namespace common::package;
using common::package::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<DialogListEntry> entries = ReadDialogList(bytes);
    Check(entries.size() <= kMaxDialogs, "at most five dialogs");
    for (const DialogListEntry& entry : entries) {
        if (entry.check == NameCheck::Valid)
            Check(common::winpath::ParentFolder(common::winpath::Join("C:\\P", entry.name)) == "C:\\P",
                  "a valid name stays in the package folder");
    }
    return 0;
}
