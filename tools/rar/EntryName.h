// tools/rar/EntryName.h: which names we store and under which name an entry is extracted. Extraction
// drops folders, so a name from an archive can never reach outside the target folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rar::names {

/// The stored name's last component ("/" and "\" both separate); none when the name holds a drive (any
/// ":"), or the component is empty, "." or "..", holds a character or device name Windows refuses, or is
/// not valid UTF-8.
std::optional<std::string> ExtractedName(std::string_view stored);

/// True for a name we store: a plain Windows file name (no folder) in valid UTF-8.
bool IsStorable(std::string_view name);

} // namespace rar::names
