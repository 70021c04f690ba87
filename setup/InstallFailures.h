// setup/InstallFailures.h: what an installation could not do, and how Setup tells it in both languages
// instead of claiming success: the payload, system and font files that were not installed, and an
// archive that could not be extracted.
#pragma once

#include "common/Status.h"
#include "common/package/CodePage.h"

#include <string>
#include <string_view>
#include <vector>

namespace setup {

using common::package::Language;

enum class FailureCause {
    MissingFromPackage,
    AccessDenied,
    DiskFull,
    WriteError,
    UnsafeName,   // refused: the name would lead out of its folder or name a device
    UnsafeFolder, // refused: the group's folder would lead out of the destination folder
};

struct InstallFailure {
    std::string file; // the target path; for a refused file, its folder and name as the package gives them
    FailureCause cause = FailureCause::WriteError;
    long osError = 0; // WriteError: the system's error number
};

/// The cause in the run log's words.
std::string_view ToString(FailureCause cause);

/// The cause of a failed copy: the source missing from the package, or what the copy reported.
InstallFailure FailureOf(std::string_view target, bool sourceExists, const common::Status& copy);

/// The finish page text after an installation with failures.
std::string FailuresFinishText(Language language, std::size_t count);
std::string_view FailuresTitle(Language language);
/// The message naming each file not installed and its cause (the first 15, then how many more).
std::string FailuresMessage(Language language, const std::vector<InstallFailure>& failures);

enum class ExtractionFailure {
    None,
    NoTempFolder, // the temporary extraction folder could not be made
    NotStarted,   // UnRAR.exe could not be started
    ExitCode,     // UnRAR.exe ended with an exit code other than 0
};

/// The message that stops Setup before the wizard when setup.rar could not be extracted.
std::string ExtractionFailedMessage(Language language, ExtractionFailure failure, int exitCode,
                                    std::string_view tempFolder);

} // namespace setup
