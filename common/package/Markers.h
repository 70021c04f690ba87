// common/package/Markers.h: the three marker files of a package: archi.ini (the payload is archived),
// maint.ini (no choice of maintenance action) and unpak.dat (install without the uninstaller).
#pragma once

#include <string>
#include <string_view>

namespace common::package {

inline constexpr std::string_view kArchiveSection = "[Archives]";
inline constexpr std::string_view kArchiveFilesLine = "Files=setup.rar";
inline constexpr std::string_view kMaintenanceSection = "[Maintenance]";
inline constexpr std::string_view kMaintenanceLaunchLine =
    "Launch=Setup.exe startset C:\\pk_data\\%NAME% endset -maintain -unpak";
inline constexpr std::string_view kNoUninstallerSignature = "@!@$$SIGNATURE##47@!@";

/// archi.ini. Readers test only that the file exists.
std::string WriteArchiveAnnouncement();
/// maint.ini. Readers test only that the file exists.
std::string WriteMaintenanceMarker();
/// unpak.dat: the signature line.
std::string WriteNoUninstallerMarker();

/// True when the first line of unpak.dat is the signature exactly; a missing (""), empty or different
/// file means the uninstaller is installed.
bool ReadNoUninstallerMarker(std::string_view bytes);

} // namespace common::package
