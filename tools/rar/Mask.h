// tools/rar/Mask.h: file name masks ("setup*.00") as Windows matches them, for the files to add.
#pragma once

#include <string_view>

namespace rar::mask {

/// True when the text holds "*" or "?".
bool HasWildcards(std::string_view mask);

/// True when `name` matches `mask`: "*" any run of characters, "?" one character, letters compared
/// ignoring case as Windows does (ASCII, Latin-1 and Cyrillic); "*.*" matches every name, and "x.*"
/// also matches "x".
bool Matches(std::string_view name, std::string_view mask);

} // namespace rar::mask
