// setup/Shortcuts.cpp: turning the lines of shell.ini into shell links.
#include "setup/Shortcuts.h"

#include "common/WinPath.h"
#include "platform/FileTransfer.h"

#include <charconv>
#include <utility>

namespace setup {

namespace {

// Maps a one-letter place code to the shell folder key. Any other code, an empty one included,
// keeps the previous line's location, so a run of lines can share one place code.
std::string_view LocationKey(std::string_view code, std::string_view previous) {
    if (code == "D")
        return "Desktop";
    if (code == "P")
        return "Programs";
    if (code == "S")
        return "StartMenu";
    if (code == "A")
        return "Startup";
    return previous;
}

} // namespace

// The variables are tried in table order, not by where they sit in the text, so
// "$windir\$targetpath" yields the install root. Everything before the variable is dropped. With
// an empty windowsFolder, "x$WinDir\sys" becomes "C:\WINDOWS\sys".
std::optional<std::string> ReplacePathVariable(std::string_view text, const PathVariables& variables) {
    const std::pair<std::string_view, std::string_view> known[] = {
        {"$targetpath", variables.installRoot},
        {"$programfiles",
         variables.programFiles.empty() ? std::string_view("C:\\Program Files") : variables.programFiles},
        {"$windir",
         variables.windowsFolder.empty() ? std::string_view("C:\\WINDOWS") : variables.windowsFolder},
    };
    // The text is lower-cased once so the search ignores letter case. The part after the match is
    // still cut from the original text.
    const std::string lower = common::winpath::ToLower(text);
    for (const auto& [variable, folder] : known) {
        const std::size_t at = lower.find(variable);
        if (at != std::string::npos)
            return std::string(folder) + std::string(text.substr(at + variable.size()));
    }
    return std::nullopt;
}

// from_chars reads only leading digits and leaves type at 0 when there are none, so "" and "abc"
// both give 1, as "0" does. An unlisted type such as "5" is returned as 5.
int LinkWindowStyle(std::string_view windowType) {
    int type = 0;
    std::from_chars(windowType.data(), windowType.data() + windowType.size(), type);
    switch (type) {
    case 0:
        return 1;
    case 1:
        return 7;
    case 2:
        return 3;
    default:
        return type;
    }
}

// There are three shapes. Without an object location, the result is the replaced name or
// installRoot\name. With a location and a variable in the name, the location is appended after the
// replaced name: name "$windir" and location "notepad.exe" give "C:\WINDOWS\notepad.exe".
// Otherwise the result is installRoot\location\name.
std::string ShortcutTarget(const common::package::Shortcut& shortcut, const PathVariables& variables) {
    const std::optional<std::string> replaced = ReplacePathVariable(shortcut.targetName, variables);
    if (shortcut.targetFolder.empty())
        return replaced ? *replaced : variables.installRoot + "\\" + shortcut.targetName;
    if (replaced)
        return *replaced + "\\" + shortcut.targetFolder;
    return variables.installRoot + "\\" + shortcut.targetFolder + "\\" + shortcut.targetName;
}

void CreateShortcuts(platform::Shell& shell, platform::FileSystem& fs, std::string_view shellIni,
                     const PathVariables& variables) {
    // The location is updated before the skip test, so even a refused or nameless line changes
    // where the following lines go.
    std::string_view location = "Desktop";
    for (const common::package::ShortcutLine& line : common::package::ReadShortcutList(shellIni)) {
        const common::package::Shortcut& s = line.fields;
        location = LocationKey(s.place, location);
        if (!line.isSafe || s.name.empty())
            continue;
        // An empty special folder skips the line.
        std::string folder = shell.SpecialFolder(location);
        if (folder.empty())
            continue;
        if (!s.subFolder.empty()) {
            folder = common::winpath::Join(folder, s.subFolder);
            // The subfolder is created before the link so that the link's folder exists.
            platform::MakePath(fs, folder);
        }
        // The result of CreateLink is discarded, so a failed link does not stop the remaining
        // lines.
        platform::ShellLink link;
        link.showCommand = LinkWindowStyle(s.windowType);
        link.target = ShortcutTarget(s, variables);
        link.iconPath = s.icon;
        link.description = s.description;
        // Falls back to the raw working folder text when it holds no path variable.
        link.workingDirectory = ReplacePathVariable(s.workingFolder, variables).value_or(s.workingFolder);
        (void)shell.CreateLink(common::winpath::Join(folder, s.name + ".lnk"), link);
    }
}

} // namespace setup
