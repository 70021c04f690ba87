// setup/Shortcuts.h: the shell links of shell.ini: location folders, path variables, targets and window
// styles, created through the platform's shell-link facility.
#pragma once

#include "common/package/ShellIni.h"
#include "platform/FileSystem.h"
#include "platform/Shell.h"

#include <optional>
#include <string>
#include <string_view>

namespace setup {

/// The folders the path variables stand for; an empty one takes its usual default.
struct PathVariables {
    std::string installRoot;   // $targetpath
    std::string programFiles;  // $programfiles, "C:\Program Files" when empty
    std::string windowsFolder; // $windir, "C:\WINDOWS" when empty
};

/// The text with its path variable replaced by the folder, the text after the variable following; the
/// first of $targetpath, $programfiles, $windir (any letter case) that occurs counts. Empty when the text
/// holds none.
std::optional<std::string> ReplacePathVariable(std::string_view text, const PathVariables& variables);

/// The link's window style for a window type: 0 normal, 1 minimised without activation, 2 maximised;
/// other numbers pass unchanged. The type is the number the field begins with, 0 when none.
int LinkWindowStyle(std::string_view windowType);

/// The link's target from the object name and object location.
std::string ShortcutTarget(const common::package::Shortcut& shortcut, const PathVariables& variables);

/// Creates a link for every line of shell.ini; a line whose link would leave its location folder, or
/// a link that cannot be made, is skipped silently.
void CreateShortcuts(platform::Shell& shell, platform::FileSystem& fs, std::string_view shellIni,
                     const PathVariables& variables);

} // namespace setup
