// platform/host/Wildcard.h: file name patterns ("setup*.00") matched as Windows matches them.
#pragma once

#include <string_view>

namespace platform::host {

/// True when `name` matches `pattern`: "*" any run of characters, "?" one character, letters compared
/// ignoring case (ASCII and Cyrillic). "*.*" matches every name, and "x.*" also matches "x".
bool MatchesWildcard(std::string_view name, std::string_view pattern);

} // namespace platform::host
