// builder/SingleFile.h: a built package in one file: the launcher from the tool folder, the package
// folder's files as a stored RAR 5 archive that 7-Zip and bsdtar list, and the archive's SHA-256 that the
// launcher checks before it extracts anything.
#pragma once

#include "common/Status.h"
#include "platform/FileSystem.h"

#include <string>
#include <string_view>

namespace builder {

/// Writes `target` (replacing it, and making its folder when missing) from the launcher program and the
/// package folder; returns the path written. On failure nothing is left at `target`.
common::Result<std::string> WriteSingleFile(platform::FileSystem& fs, std::string_view launcher,
                                            std::string_view packageFolder, std::string_view target);

/// "<program name> Setup.exe" beside the package folder, as Pakstudio writes it.
std::string SingleFileBeside(std::string_view packageFolder, std::string_view programName);

} // namespace builder
