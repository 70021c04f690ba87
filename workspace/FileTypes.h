// workspace/FileTypes.h: the one-time registration of the script file types .scp and .isp through a
// REGEDIT4 file imported by the system's registry editor.
#pragma once

#include "platform/AppSettings.h"
#include "platform/Platform.h"

#include <string>
#include <string_view>

namespace workspace {

inline constexpr std::string_view kAssociationFile = "PKAssociate.reg";

/// The lines of PKAssociate.reg for the program at `programPath`, CR LF ended, in Windows-1251.
std::string AssociationScript(std::string_view programPath);

/// Registers the file types unless the settings say they are; `toolFolder` is where PKAssociate.reg is
/// written and imported, then deleted. The settings remember the registration only once the import ran, so
/// a file that cannot be written is tried again at the next start.
void RegisterScriptFileTypes(platform::Platform& platform, platform::AppSettings& settings,
                             std::string_view programPath, std::string_view toolFolder);

} // namespace workspace
