// workspace/FileTypes.h: the one-time registration of the script file types .scp and .isp for the user
// (HKEY_CURRENT_USER\Software\Classes), which a standard user may write without any consent prompt.
#pragma once

#include "platform/AppSettings.h"
#include "platform/Platform.h"

#include <string>
#include <string_view>

namespace workspace {

/// The registry script (RegistryFile.h) that associates .scp and .isp with the program at `programPath`.
std::string AssociationScript(std::string_view programPath);

/// Registers the file types unless the settings say they are, importing the script straight into the
/// registry: no file is written and no other program started (the registry editor would ask an
/// administrator's consent). The settings remember the registration only once the import succeeded, so a
/// failed one is tried again at the next start.
void RegisterScriptFileTypes(platform::Platform& platform, platform::AppSettings& settings,
                             std::string_view programPath);

} // namespace workspace
