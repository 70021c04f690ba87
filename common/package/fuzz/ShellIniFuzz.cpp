// common/package/fuzz/ShellIniFuzz.cpp: shell.ini from any bytes; a safe line's link stays in its place's
// folder, and a complete line formats and parses back to the same fields.
#include "common/WinPath.h"
#include "common/package/ShellIni.h"
#include "common/package/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace common::package;
using common::package::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const ShortcutLine& line : ReadShortcutList(bytes)) {
        const Shortcut& s = line.fields;
        if (line.isSafe) {
            const std::string link =
                common::winpath::Join(common::winpath::Join("C:\\Desktop", s.subFolder), s.name + ".lnk");
            Check(link.starts_with("C:\\Desktop\\"), "a safe link stays in its place's folder");
            Check(!common::winpath::HasUnsafeComponent(link.substr(11)), "no step out of the folder");
        }
        // Fields 1 to 9 of a read line hold no comma; the rest may.
        if (line.isComplete) {
            const ShortcutLine again = ParseShortcutLine(FormatShortcutLine(s));
            Check(again.isComplete, "a formatted line is complete");
            Check(again.fields.subFolder == s.subFolder && again.fields.name == s.name &&
                      again.fields.windowType == s.windowType && again.fields.description == s.description,
                  "format and parse round trip");
        }
    }
    return 0;
}
