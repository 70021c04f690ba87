// common/package/fuzz/SystemListsFuzz.cpp: sys.lst and fonts.lst from any bytes: one entry per line,
// numbered from 0, and a Valid name stays in the system folder.
#include "common/WinPath.h"
#include "common/package/SystemLists.h"
#include "common/package/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace common::package;
using common::package::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The same bytes are read as both lists; only the payload name prefix differs between them.
    for (const SystemList kind : {SystemList::SystemFiles, SystemList::Fonts}) {
        const std::vector<SystemListEntry> entries = ReadSystemList(bytes, kind);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // An entry's index must equal its position, since skipping an empty line would shift
            // every later entry onto the wrong payload file.
            Check(entries[i].index == static_cast<int>(i), "entries numbered from 0, empty lines counted");
            // The payload name must be derived from the entry's own index for the list being read.
            Check(entries[i].payloadName == SystemPayloadFileName(kind, entries[i].index), "payload name");
            if (entries[i].check == NameCheck::Valid) {
                const std::string path = common::winpath::Join("C:\\WINDOWS\\SYSTEM", entries[i].name);
                // A Valid name joined to the system folder must still have that folder as its
                // parent, so it names a file directly inside it.
                Check(common::winpath::ParentFolder(path) == "C:\\WINDOWS\\SYSTEM", "valid name stays");
            }
        }
    }
    return 0;
}
