// common/package/RegList.cpp: the package registry script.
#include "common/package/RegList.h"

#include "common/RegistryFile.h"
#include "common/package/ProgramDescription.h"

#include <cstddef>
#include <utility>

namespace common::package {

namespace {

// Only backslash and double quote get a preceding backslash; every other character passes through,
// so a"b\c becomes a\"b\\c.
std::string EscapeRegistryString(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\\' || c == '"')
            escaped.push_back('\\');
        escaped.push_back(c);
    }
    return escaped;
}

} // namespace

std::string WriteRegistryList(const std::vector<std::string>& registryLines, std::string_view programName,
                              bool addToProgramList) {
    // The caller's lines are copied so the program-list lines can be appended without changing the
    // input vector.
    std::vector<std::string> lines = registryLines;
    if (addToProgramList) {
        // The folder name goes into both key names without escaping; only the DisplayName value
        // below is escaped.
        const std::string name = ProgramFolderName(programName);
        lines.push_back("[HKEY_LOCAL_MACHINE\\Software\\" + name + "]");
        lines.push_back("\"Installed\"=\"OK\"");
        // The empty line separates the program's own key section from the uninstall key section.
        lines.push_back("");
        lines.push_back("[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" +
                        name + "]");
        lines.push_back("\"DisplayName\"=\"" + EscapeRegistryString(programName) + "\"");
    }
    // No header is added here; the lines are handed to regfile::Write as they stand.
    return regfile::Write(lines);
}

RegistryList ReadRegistryList(std::string_view bytes) {
    std::vector<std::string> lines = regfile::ReadLines(bytes);
    RegistryList list;
    const bool knownHeader =
        !lines.empty() && (lines[0] == regfile::kHeader || lines[0] == regfile::kAnsiHeader);
    // The header needs the first line to be one of the two known headers and the second line to be
    // empty or absent, so a file holding only the header line counts.
    list.hasHeader = knownHeader && (lines.size() < 2 || lines[1].empty());
    // The first two lines are dropped whether or not they form a header, so a file of fewer than
    // three lines gives no entries.
    for (std::size_t i = 2; i < lines.size(); ++i)
        list.entries.push_back(std::move(lines[i]));
    return list;
}

} // namespace common::package
