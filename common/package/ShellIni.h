// common/package/ShellIni.h: shell.ini, the shortcuts Setup creates and the uninstaller removes: one line
// per shortcut, ten fields separated by commas, the last field being the rest of the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace common::package {

inline constexpr int kShortcutFields = 10;

struct Shortcut {
    std::string place; // "D" desktop, "P" Start menu Programs, "S" Start menu, "A" Startup
    std::string subFolder;
    std::string name; // the link file is name + ".lnk"
    std::string targetName;
    std::string targetFolder;
    std::string hotKey;
    std::string icon;
    std::string workingFolder;
    std::string windowType; // "0" normal, "1" minimised, "2" maximised
    std::string description;
};

/// The line as the shortcut window forms it: the ten fields joined by commas, every empty field from the
/// sub-folder to the working folder, and an empty description, written as one blank. A comma inside a
/// field other than the description breaks the line; nothing prevents it.
std::string FormatShortcutLine(const Shortcut& shortcut);

/// One line per shortcut line of the script, as it stands.
std::string WriteShortcutList(const std::vector<std::string>& lines);

struct ShortcutLine {
    Shortcut fields;
    /// The line has all nine commas. In a shorter line the missing fields are empty.
    bool isComplete = false;
    /// The link (location folder + sub-folder + name + ".lnk") stays inside the location folder: the
    /// sub-folder has no drive, root or ".." component and name + ".lnk" is a plain file name. Create or
    /// remove nothing for a line where this is false.
    bool isSafe = false;
};

/// Fields 1 to 9 lie before, between and after the first nine commas; field 10 is the rest of the line
/// with surrounding blanks removed, commas included. A field that is one blank is empty.
ShortcutLine ParseShortcutLine(std::string_view line);

/// Every line of the file, empty ones included (they parse as incomplete lines).
std::vector<ShortcutLine> ReadShortcutList(std::string_view bytes);

} // namespace common::package
