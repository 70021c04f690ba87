// common/Switches.h: the switches of unattended runs: Setup's /S, /D=, /TYPE=, /COMPONENTS=, /PROGRESS,
// /LOG= and /NORESTART, and the uninstaller's /S and /LOG=.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

enum class SetupKind { Typical, Full, Custom };

struct Switches {
    bool silent = false;    // /S
    bool progress = false;  // /PROGRESS: with /S, the copying page alone
    bool noRestart = false; // /NORESTART
    std::optional<std::string> destination;
    std::optional<SetupKind> type;
    std::optional<std::vector<std::string>> components; // group names as the component dialog shows them
    std::string logFile;
    /// Empty when every switch was understood; otherwise the offending text, for the log.
    std::string error;
};

/// Which switches a run takes: a maintenance line of Setup knows /S, /LOG= and its removal switch, the
/// uninstaller /S and /LOG=.
enum class SwitchSet { Install, Maintenance, Uninstaller };

/// Reads switches in any order and letter case. /D= is the last switch and takes the rest of the text,
/// blanks included; a value may be quoted ("/LOG=C:\a b.log" or /LOG="C:\a b.log").
Switches ParseSwitches(std::string_view text, SwitchSet allowed);

} // namespace common
