// setup/Destination.cpp: the destination check shared by the destination page and the folder dialog.
#include "setup/Destination.h"

#include "common/WinPath.h"

namespace setup {

namespace {

// For the message, WINDIR wins. The system's Windows folder is used only when WINDIR is empty.
std::string WindowsFolder(platform::Environment& env) {
    const std::string windir = env.Get("WINDIR");
    return windir.empty() ? env.WindowsFolder() : windir;
}

} // namespace

// A relative path is refused before any Windows check. A folder is refused as InsideWindows when
// it is the same as, or inside, either WINDIR or the system's Windows folder.
DestinationProblem CheckDestination(std::string_view folder, platform::Environment& env) {
    if (!common::winpath::IsAbsoluteFolder(folder))
        return DestinationProblem::Relative;
    for (const std::string& windows : {env.Get("WINDIR"), env.WindowsFolder()}) {
        if (common::winpath::IsSameOrInside(folder, windows))
            return DestinationProblem::InsideWindows;
    }
    return DestinationProblem::None;
}

std::string DestinationRefusal(const SetupTexts& texts, DestinationProblem problem,
                               platform::Environment& env) {
    if (problem == DestinationProblem::InsideWindows)
        return texts.WindowsDestinationText(WindowsFolder(env));
    // Every other problem, None included, gets the relative-destination text.
    return std::string(texts.relativeDestination);
}

} // namespace setup
