// updater/DateStamp.h: the update server's date stamp and its local copy: an opaque text compared
// without the blanks at its ends and without regard to how its lines are ended.
#pragma once

#include <string>
#include <string_view>

namespace updater::datestamp {

/// The local copy's bytes for a fetched stamp: the stamp followed by CR LF.
std::string ForFile(std::string_view fetched);

/// The stamp a local copy holds: its lines joined by CR LF, without the last line end.
std::string FromFile(std::string_view fileBytes);

/// Equal after blanks at both ends are removed. Lines ended by LF, CR or CR LF compare alike, so that a
/// stamp written on another system matches its local copy, which is read back with CR LF.
bool Equal(std::string_view a, std::string_view b);

/// Nothing but blanks and line ends: no stamp at all.
bool IsEmpty(std::string_view stamp);

} // namespace updater::datestamp
