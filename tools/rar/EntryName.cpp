// tools/rar/EntryName.cpp: the file name rules of common/WinPath plus valid UTF-8.
#include "tools/rar/EntryName.h"

#include "common/Utf16.h"
#include "common/WinPath.h"

namespace rar::names {

// U+FFFE marks a name of a Unix archive whose bytes were not UTF-8.
static constexpr std::string_view kUnmappedMarker = "\xEF\xBF\xBE";

static bool IsValidUtf8(std::string_view text) {
    return common::utf16::ToUtf8(common::utf16::FromUtf8(text)) == text;
}

bool IsStorable(std::string_view name) {
    return common::winpath::IsPlainFileName(name) && IsValidUtf8(name) &&
           name.find(kUnmappedMarker) == std::string_view::npos;
}

std::optional<std::string> ExtractedName(std::string_view stored) {
    // A drive anywhere ("C:\x", "C:x") marks a name meant for another place: refused, not reduced.
    if (stored.find(':') != std::string_view::npos)
        return std::nullopt;
    const std::size_t slash = stored.find_last_of("/\\");
    const std::string_view last = slash == std::string_view::npos ? stored : stored.substr(slash + 1);
    if (!IsStorable(last))
        return std::nullopt;
    return std::string(last);
}

} // namespace rar::names
