// setup/StartUp.cpp: command line and default destination of Setup's start-up.
#include "setup/StartUp.h"

#include "common/Utf16.h"
#include "common/WinPath.h"
#include "common/package/ProgramDescription.h"

namespace setup {

namespace {

// Only a to z change, so the result keeps the input's length and byte positions. ParseCommandLine
// relies on this when it slices the original line at offsets found in the upper-case copy.
std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// Strips spaces and tabs from both ends; an all-blank text becomes empty.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool Contains(std::string_view haystack, std::string_view needle) {
    return haystack.find(needle) != std::string_view::npos;
}

// Replaces everything up to and including the variable with the folder's value.
std::string ReplaceVariable(std::string_view line, std::string_view variable, std::string folder) {
    // A line without the variable comes back unchanged. Otherwise everything before the variable
    // is discarded.
    const std::string upper = AsciiUpper(line);
    const std::size_t at = upper.find(AsciiUpper(variable));
    if (at == std::string::npos)
        return std::string(line);
    if (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    // The folder loses one trailing backslash first. Line "$programfiles\App" with folder
    // "C:\Program Files\" gives "C:\Program Files\App", not a doubled separator.
    return folder + std::string(line.substr(at + variable.size()));
}

} // namespace

CommandLine ParseCommandLine(std::string_view commandLine) {
    const std::string upper = AsciiUpper(commandLine);
    CommandLine result;
    // Without a maintain switch, the whole line is read as install switches and the mode stays
    // Install.
    if (!Contains(upper, "-MAINTAIN") && !Contains(upper, "/MAINTAIN")) {
        result.switches = common::ParseSwitches(commandLine, common::SwitchSet::Install);
        return result;
    }
    // "STARTSET" is 8 characters, so the folder starts at start + 8. Trace "/maintain startset
    // C:\App endset /q": start is 10 and end is 26. The substring (18, 8) is " C:\App ", trimmed
    // to "C:\App", and switches are read from " /q".
    const std::size_t start = upper.find("STARTSET");
    // ENDSET is searched from offset 8, not from start. A line of 8 characters or fewer counts as
    // having none.
    const std::size_t end = upper.size() > 8 ? upper.find("ENDSET", 8) : std::string::npos;
    // A missing word, or an endset that begins before startset ends, gives BadMaintainSwitch with
    // no folder and no switches.
    if (start == std::string::npos || end == std::string::npos || end < start + 8) {
        result.mode = RunMode::BadMaintainSwitch;
        return result;
    }
    result.maintenanceFolder = std::string(TrimBlanks(commandLine.substr(start + 8, end - start - 8)));
    result.switches = common::ParseSwitches(commandLine.substr(end + 6), common::SwitchSet::Maintenance);
    // UNPAK is searched across the whole line, the folder text included.
    const bool remove = Contains(upper, "-UNPAK") || Contains(upper, "/UNPAK");
    result.mode = remove ? RunMode::MaintainRemove : RunMode::Maintain;
    return result;
}

std::string DefaultDestination(std::string_view folderLine, std::string_view programName,
                               std::string_view programFiles, std::string_view windowsFolder) {
    const std::string files = programFiles.empty() ? "C:\\Program Files" : std::string(programFiles);
    const std::string windows = windowsFolder.empty() ? "C:\\WINDOWS" : std::string(windowsFolder);
    // Both replacements run in turn on the same line. If both variables occur, the result is the
    // Windows folder followed by the text after $windir.
    if (!folderLine.empty()) {
        const std::string withFiles = ReplaceVariable(folderLine, "$programfiles", files);
        return ReplaceVariable(withFiles, "$windir", windows);
    }
    std::string root = files;
    // A drive root such as "C:\" is cut to "C:" before the join.
    if (root.size() == 3 && root[1] == ':' && root[2] == '\\')
        root.resize(2);
    return common::winpath::Join(root, common::package::ProgramFolderName(programName));
}

// The length comes from common::utf16::CharacterCount, not a byte count. A text of 50 gives 315,
// one of 100 keeps currentTop, and one of 200 gives 255.
int FolderLabelTop(std::string_view folderText, int currentTop) {
    const std::size_t length = common::utf16::CharacterCount(folderText);
    if (length <= 36)
        return 405;
    if (length <= 73)
        return 315;
    if (length <= 146)
        return currentTop;
    return 255;
}

} // namespace setup
