// common/package/FileList.h: files.lst, the file list with its program groups, and the payload numbering
// that the build, Setup and the uninstaller must all agree on.
#pragma once

#include "common/package/NameCheck.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common::package {

enum class Keyword { None, Group, Name, Path, Desc, ModifyFlag };

/// The keyword a line is: one of "[Group]", "Name", "Path", "Desc", "ModifyFlag", compared exactly (letter
/// case counts, no blanks around it); None for every other line.
Keyword KeywordOf(std::string_view line);
/// The line text of a keyword; "" for None.
std::string_view KeywordText(Keyword keyword);

enum class LineKind {
    Keyword, // equals a keyword
    Value,   // any other line right after a keyword line
    File,    // every other line: one payload file, empty lines included
};

std::string_view ToString(LineKind kind);

struct FileListLine {
    std::string text;
    LineKind kind = LineKind::File;
    Keyword keyword = Keyword::None; // the keyword of a Keyword line
    /// The keyword of the line before, whatever this line is: for a Value line, the keyword whose value it
    /// is. A keyword line right after a keyword also counts as that keyword's value for its group.
    Keyword after = Keyword::None;
    int group = -1;        // index into FileList::groups; -1 before the first "[Group]" (the main folder)
    int payloadNumber = 0; // File lines: 1, 2, … over the whole file (payload "setupN.00"); 0 otherwise
    /// File lines: Empty (names nothing), Valid, or Invalid (would leave the group's folder: skip it).
    /// Invalid and Empty lines keep their payload number, so that every later line keeps its own.
    NameCheck name = NameCheck::Empty;
};

struct ProgramGroup {
    std::string name;
    std::string path; // relative to the destination folder, normally "\" + sub-folder
    std::string description;
    bool hasModifyFlag = false;
    bool alwaysInstall = false; // the ModifyFlag value reads as the number 1; a missing pair is "0"
    /// Empty: the group has no folder (Setup installs nothing of it). Invalid: the path would leave the
    /// destination folder (a drive, a "\\server", a ".." component): skip the group's files.
    NameCheck pathCheck = NameCheck::Empty;
};

struct FileList {
    std::vector<FileListLine> lines;  // every line of the file, in order
    std::vector<ProgramGroup> groups; // one per "[Group]" line, in order
    int payloadCount = 0;             // number of File lines
    /// The first line is "[Group]": there are no files for the main folder, and Setup's first group row is
    /// the first group instead of the main group.
    bool BeginsWithGroup() const { return !lines.empty() && lines.front().keyword == Keyword::Group; }
};

/// Classifies every line (a keyword line equals a keyword; a value line follows a keyword line; every other
/// line is a file line), numbers the file lines from 1, and gathers the groups. Values of "Name", "Path",
/// "Desc" and "ModifyFlag" belong to the last "[Group]" before them; before the first one they are ignored.
FileList ReadFileList(std::string_view bytes);

/// One line per file list entry (the display texts), in order.
std::string WriteFileList(const std::vector<std::string>& displayTexts);

/// The lines of a group block: "[Group]", "Name", name, "Path", path, "Desc", description, and, when
/// given, "ModifyFlag" and "1" or "0". The folder import writes its blocks without the flag pair.
std::vector<std::string> GroupBlockLines(std::string_view name, std::string_view path,
                                         std::string_view description, std::optional<bool> alwaysInstall);

/// The build's numbering: an entry with a source path is a payload file and gets the next number from 1,
/// an entry without one (a group line) gets 0. For a list whose file names are no keywords this equals
/// the payload numbers ReadFileList gives the written file.
std::vector<int> NumberPayload(const std::vector<std::string>& sourcePaths);

/// "setup" + number + ".00", the number in decimal without leading zeros.
std::string PayloadFileName(int payloadNumber);

/// Checks a group path as the destination folder will take it: Empty when empty; Valid when, without one
/// leading "\" (or "/"), it has no drive, root or ".." component.
NameCheck CheckGroupPath(std::string_view path);

/// The folder of a group whose path is Valid: the destination folder joined with the path by exactly one
/// backslash ("D:\App" and "\bin" give "D:\App\bin", "D:\" and "\bin" give "D:\bin"). A path without the
/// leading backslash joins the same way instead of being glued to the folder's last name.
std::string GroupFolder(std::string_view destinationFolder, std::string_view groupPath);

} // namespace common::package
