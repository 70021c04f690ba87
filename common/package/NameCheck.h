// common/package/NameCheck.h: whether a name read from a package file may be joined to the folder it
// belongs to. Package files come from anywhere; a line must never lead Setup or the uninstaller elsewhere.
#pragma once

#include <string_view>

namespace common::package {

enum class NameCheck {
    Empty,   // an empty line: it keeps its place (and payload number) but names nothing
    Valid,   // a plain name that stays inside its folder
    Invalid, // would leave its folder or name a device: skip it, but keep its place
};

std::string_view ToString(NameCheck check);

/// A file name without folder: Valid when winpath::IsPlainFileName holds (no "\", "/", drive, "..",
/// device name or trailing dot or blank).
NameCheck CheckFileName(std::string_view name);

} // namespace common::package
