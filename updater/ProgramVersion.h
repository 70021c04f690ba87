// updater/ProgramVersion.h: the file version of a Windows program, read from the version resource in its
// bytes, and the rule that an update never goes back to an older version than the one installed.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace updater {

/// Major, minor, build and revision, compared in that order.
struct FileVersion {
    std::array<std::uint16_t, 4> parts{};
    auto operator<=>(const FileVersion&) const = default;
};

/// The file version of the program whose bytes these are (its VS_FIXEDFILEINFO), or none when the bytes
/// are no Windows program or it has no version resource. Any bytes are safe to pass.
std::optional<FileVersion> ReadFileVersion(std::string_view programBytes);

/// An update that would go back: the installed program has a version and the update has none or a lower
/// one. Without an installed version there is nothing to go back from.
bool IsRollback(const std::optional<FileVersion>& update, const std::optional<FileVersion>& installed);

} // namespace updater
