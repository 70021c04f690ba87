// common/WinPath.cpp: path splitting, name checks, case folding and the folder list of MakePath.
#include "common/WinPath.h"

#include "common/Utf16.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace common::winpath {

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Where the name part of a path begins: after the last separator, or after "C:" of a drive-relative path.
std::size_t NameStart(std::string_view path) {
    for (std::size_t i = path.size(); i > 0; --i) {
        if (IsSeparator(path[i - 1]))
            return i;
    }
    if (path.size() >= 2 && path[1] == ':')
        return 2;
    return 0;
}

char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Windows refuses these base names in any folder and opens the device instead, with any extension.
bool IsDeviceName(std::string_view name) {
    constexpr std::array<std::string_view, 6> kDevices = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    std::string base;
    for (const char c : name.substr(0, name.find('.')))
        base.push_back(AsciiUpper(c));
    while (!base.empty() && IsBlank(base.back()))
        base.pop_back();
    for (const std::string_view device : kDevices) {
        if (base == device)
            return true;
    }
    // COM1-COM9 and LPT1-LPT9.
    return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '1' &&
           base[3] <= '9';
}

// Windows strips trailing dots and blanks of a component, so "..", ".. " and "..." all climb a level.
bool IsParentComponent(std::string_view component) {
    while (!component.empty() && IsBlank(component.back()))
        component.remove_suffix(1);
    if (component.size() < 2)
        return false;
    for (const char c : component) {
        if (c != '.')
            return false;
    }
    return true;
}

enum class Fold { Upper, Lower };

char32_t FoldCodePoint(char32_t c, Fold fold) {
    if (fold == Fold::Upper) {
        if (c >= 'a' && c <= 'z')
            return c - 0x20;
        if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x430 && c <= 0x44F)) // Latin-1, а-я
            return c - 0x20;
        if (c >= 0x450 && c <= 0x45F) // ѐ-џ, including ё
            return c - 0x50;
        if (c == 0x491) // ґ
            return 0x490;
        return c;
    }
    if (c >= 'A' && c <= 'Z')
        return c + 0x20;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if (c == 0x490)
        return 0x491;
    return c;
}

// Invalid UTF-8 bytes are copied unchanged, so folding never alters text it does not understand.
std::string FoldCase(std::string_view text, Fold fold) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t c = utf16::NextCodePoint(text, pos);
        if (c == utf16::kReplacement)
            out.append(text.substr(start, pos - start));
        else
            utf16::AppendUtf8(out, FoldCodePoint(c, fold));
    }
    return out;
}

} // namespace

std::string Join(std::string_view folder, std::string_view name) {
    if (folder.empty())
        return std::string(name);
    if (name.empty())
        return std::string(folder);
    while (!folder.empty() && folder.back() == '\\')
        folder.remove_suffix(1);
    while (!name.empty() && name.front() == '\\')
        name.remove_prefix(1);
    std::string out(folder);
    out.push_back('\\');
    out.append(name);
    return out;
}

std::string FileName(std::string_view path) {
    return std::string(path.substr(NameStart(path)));
}

std::string ParentFolder(std::string_view path) {
    const std::size_t start = NameStart(path);
    if (start == 0)
        return {};
    std::string_view parent = path.substr(0, start);
    if (IsSeparator(parent.back()) && parent.size() > 1 && !(parent.size() == 3 && parent[1] == ':'))
        parent.remove_suffix(1);
    return std::string(parent);
}

std::string WithoutTrailingBackslash(std::string_view path) {
    if (!path.empty() && path.back() == '\\')
        path.remove_suffix(1);
    return std::string(path);
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    if (name.back() == '.' || IsBlank(name.back()))
        return false;
    if (HasControlCharacter(name))
        return false;
    for (const char c : name) {
        if (c == '\\' || c == '/' || c == ':' || c == '<' || c == '>' || c == '"' || c == '|' || c == '?' ||
            c == '*')
            return false;
    }
    return !IsDeviceName(name);
}

std::string WithoutTrailingDotsAndBlanks(std::string_view name) {
    while (!name.empty() && (name.back() == '.' || IsBlank(name.back())))
        name.remove_suffix(1);
    return std::string(name);
}

bool IsDriveRoot(std::string_view path) {
    const bool letter = !path.empty() && AsciiUpper(path[0]) >= 'A' && AsciiUpper(path[0]) <= 'Z';
    return letter && (path.size() == 2 || (path.size() == 3 && path[2] == '\\')) && path[1] == ':';
}

bool IsAbsoluteFolder(std::string_view path) {
    if (path.starts_with("\\\\"))
        return path.size() > 2 && !IsSeparator(path[2]);
    if (IsDriveRoot(path))
        return true;
    return path.size() > 3 && IsDriveRoot(path.substr(0, 3));
}

bool HasControlCharacter(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20)
            return true;
    }
    return false;
}

bool HasUnsafeComponent(std::string_view relativePath) {
    if (relativePath.empty())
        return false;
    if (IsSeparator(relativePath.front()) || relativePath.find(':') != std::string_view::npos ||
        HasControlCharacter(relativePath))
        return true;
    std::size_t start = 0;
    while (start <= relativePath.size()) {
        std::size_t end = start;
        while (end < relativePath.size() && !IsSeparator(relativePath[end]))
            ++end;
        if (IsParentComponent(relativePath.substr(start, end - start)))
            return true;
        start = end + 1;
    }
    return false;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return ToUpper(a) == ToUpper(b);
}

std::string ToUpper(std::string_view text) {
    return FoldCase(text, Fold::Upper);
}

std::string ToLower(std::string_view text) {
    return FoldCase(text, Fold::Lower);
}

namespace {

// The parts of a path as Windows resolves them, in capitals, without the "\\?\" or "\\.\" prefix;
// ".." (or "...", which Windows reads so) never climbs above the first part: the drive or the server.
std::vector<std::string> ResolvedParts(std::string_view path) {
    if (path.starts_with("\\\\?\\") || path.starts_with("\\\\.\\"))
        path.remove_prefix(4);
    std::vector<std::string> parts;
    std::string part;
    const auto close = [&] {
        const std::string name = WithoutTrailingDotsAndBlanks(part);
        if (!name.empty())
            parts.push_back(ToUpper(name));
        else if (std::count(part.begin(), part.end(), '.') >= 2 && parts.size() > 1)
            parts.pop_back();
        part.clear();
    };
    for (const char c : path) {
        if (IsSeparator(c))
            close();
        else
            part.push_back(c);
    }
    close();
    return parts;
}

} // namespace

bool IsSameOrInside(std::string_view path, std::string_view folder) {
    const std::vector<std::string> inner = ResolvedParts(path);
    const std::vector<std::string> outer = ResolvedParts(folder);
    return !outer.empty() && inner.size() >= outer.size() &&
           std::equal(outer.begin(), outer.end(), inner.begin());
}

std::vector<std::string> MakePathFolders(std::string_view path) {
    std::string full(path);
    if (full.empty() || full.back() != '\\')
        full.push_back('\\');

    // Leading parts that already exist and cannot be created: the "\\?" or "\\." of a device path, and
    // the server and share of a network path.
    int partsToSkip = 0;
    if (EqualsIgnoreCase(full.substr(0, 8), "\\\\?\\UNC\\"))
        partsToSkip = 4;
    else if (full.starts_with("\\\\?\\") || full.starts_with("\\\\.\\"))
        partsToSkip = 1;
    else if (full.starts_with("\\\\"))
        partsToSkip = 2;

    std::vector<std::string> folders;
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] != '\\')
            continue;
        const std::string_view before = std::string_view(full).substr(0, i);
        // An empty prefix (rooted path), a doubled backslash and the drive add no folder.
        if (before.empty() || before.back() == '\\' || before.back() == ':')
            continue;
        if (partsToSkip > 0) {
            --partsToSkip;
            continue;
        }
        folders.emplace_back(before);
    }
    return folders;
}

} // namespace common::winpath
