// common/WinPath.h: Windows path strings (UTF-8, backslash separator) taken apart and compared the way
// Windows does it, without touching the file system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace common::winpath {

/// The folder and the name with exactly one backslash between them; an empty part yields the other.
std::string Join(std::string_view folder, std::string_view name);

/// The part after the last backslash or slash (or after "C:" of "C:name"); the whole text when there is none.
std::string FileName(std::string_view path);

/// The part before the last backslash or slash, without it; a root keeps its separator ("C:\a" -> "C:\",
/// "\a" -> "\"). Empty when the path has no folder part.
std::string ParentFolder(std::string_view path);

/// Removes one trailing backslash, if there is one.
std::string WithoutTrailingBackslash(std::string_view path);

/// True for a name that stays inside its folder: not empty, not "." or "..", no "\", "/" or ":",
/// no control characters and none of <>"|?*, not ending in a dot or a blank (Windows would strip those
/// and so open a different file), and not a device name such as "CON", "nul.txt" or "COM1".
bool IsPlainFileName(std::string_view name);

/// The name as Windows stores it as the last part of a path: trailing dots and blanks removed.
std::string WithoutTrailingDotsAndBlanks(std::string_view name);

/// "D:" (the folder dialog keeps a drive root so) or "D:\".
bool IsDriveRoot(std::string_view path);

/// A folder that names one place whatever the current folder: a drive root ("D:", "D:\"), a drive and
/// backslash path ("D:\A"), or a network path ("\\server\share").
bool IsAbsoluteFolder(std::string_view path);

/// True when the text holds a character below 32 (NUL, tab, CR, LF, ...). No file or folder name has one,
/// and the system would see a path cut at a NUL.
bool HasControlCharacter(std::string_view text);

/// True when a relative path would reach outside its base: a drive or any ':', a rooted path
/// ("\x", "/x", "\\server"), a ".." component (either separator; "..." and ".. " count too, as
/// Windows strips their trailing dots and blanks), or a control character. An empty path is safe.
bool HasUnsafeComponent(std::string_view relativePath);

/// Case folding of ASCII, Latin-1 and Cyrillic letters (including Ё and the Ukrainian letters), as Windows
/// compares file names; other characters and invalid UTF-8 bytes are kept unchanged.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

/// True when `path` is `folder` or lies inside it, as Windows reads both: letter case ignored, "/" as
/// "\", doubled separators, "." and ".." components resolved, trailing dots and blanks of each part
/// dropped. Only the text counts: short names and links are not followed. An empty folder contains nothing.
bool IsSameOrInside(std::string_view path, std::string_view folder);

/// The folders to create, in order, so that the path exists: "C:\A\B" -> {"C:\A", "C:\A\B"}.
/// A trailing backslash is optional. Only backslashes separate. The drive ("C:"), the server and share of
/// "\\server\share\..." and the prefix of "\\?\..." are never in the list, nor are duplicates from "\\".
std::vector<std::string> MakePathFolders(std::string_view path);

} // namespace common::winpath
