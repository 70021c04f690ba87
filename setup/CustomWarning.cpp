// setup/CustomWarning.cpp: the custom warning's decision.
#include "setup/CustomWarning.h"

namespace setup {

// Bytes that ReadWarnings cannot read give no warning.
std::optional<common::package::WarningFile> WarningToShow(std::string_view bytes, WarningMoment moment,
                                                          bool shownBefore, std::string_view windowsVersion) {
    std::optional<common::package::WarningFile> warning = common::package::ReadWarnings(bytes);
    if (!warning)
        return std::nullopt;
    // The moment picks the test: before the wizard, only the file's showBefore flag counts; after
    // installing, a warning already shown is skipped.
    if (moment == WarningMoment::BeforeWizard ? !warning->showBefore : shownBefore)
        return std::nullopt;
    // A file without its end marker, or with an empty version, shows on every Windows version.
    if (warning->hasEndMarker && !warning->version.empty() && warning->version != windowsVersion)
        return std::nullopt;
    return warning;
}

} // namespace setup
