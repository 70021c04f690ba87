// setup/CustomWarning.h: whether the package author's warning (warnings.ini) is shown, and when.
#pragma once

#include "common/package/Warnings.h"

#include <optional>
#include <string_view>

namespace setup {

enum class WarningMoment { BeforeWizard, AfterInstall };

/// The warning to show now, or none: before the wizard only a file whose last line is 1; after the
/// installation one that was not shown before. A version line that is not empty must equal the running
/// Windows version; a file that ends before its version line shows on every version.
std::optional<common::package::WarningFile> WarningToShow(std::string_view bytes, WarningMoment moment,
                                                          bool shownBefore, std::string_view windowsVersion);

} // namespace setup
