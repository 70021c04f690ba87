// setup/MaintenanceData.h: the records an installation leaves for maintenance and removal: the folder
// C:\pk_data\<name>\ with copies of the package files, and the Uninstall registry entry.
#pragma once

#include "platform/Platform.h"

#include <string>
#include <string_view>

namespace setup {

/// C:\pk_data\<name>; the folder is always on drive C:.
std::string MaintenanceFolder(std::string_view programName);

/// The text between the double quotes of a registry script's string value: backslashes and double quotes
/// escaped.
std::string RegistryStringText(std::string_view text);

/// regdta.reg's text (UTF-8; written in UTF-16, RegistryFile.h): the Uninstall key of the program with
/// UninstallString, QuietUninstallString (the same command with " /S"), InstallLocation, InstallPath and
/// DisplayIcon, eight lines each ended by CR LF. `noMaintenanceDialog` adds "-unpak" to the command.
std::string UninstallScript(std::string_view programName, std::string_view installRoot,
                            bool noMaintenanceDialog);

struct MaintenanceSource {
    std::string programName;
    std::string packageFolder; // the folder Setup runs from; the sources of every copy
    std::string installRoot;
    bool noUninstaller = false; // unpak.dat carries the signature line
    bool hasBitmap = false;     // the package has setup.bmp
};

/// The part written before any payload file: the copies, c.dat and p.dat (Windows-1251). Failures are
/// ignored; a name that is not a plain file name writes nothing, since it would lead out of C:\pk_data.
void WriteMaintenanceFolder(platform::FileSystem& fs, const MaintenanceSource& source);

/// Starts the system's registry editor by its full path through the shell to import the script silently,
/// without waiting; failures are ignored.
void ImportRegistryScript(platform::Platform& platform, std::string_view scriptPath);

/// The part after the payload: regdta.reg written into the folder and imported. Failures are ignored;
/// nothing for a name that is not a plain file name.
void RegisterUninstall(platform::Platform& platform, std::string_view programName,
                       std::string_view installRoot, bool noMaintenanceDialog);

} // namespace setup
