// setup/ExitCode.h: how Setup ends, as deployment tools read it; the README lists the same table.
#pragma once

namespace setup::exitcode {

inline constexpr int kInstalled = 0;
/// Refused, cancelled or failed before copying: a bad switch, a damaged package, a folder refused.
inline constexpr int kRefused = 1;
/// Installed, but files could not be installed (the finish page and the log name them).
inline constexpr int kIncomplete = 2;
/// Installed; the system takes up what was placed only after a restart, which was not done.
inline constexpr int kRestartNeeded = 3010;

} // namespace setup::exitcode
