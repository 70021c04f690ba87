// common/package/PackageFolder.h: where a build writes its package, and the names of the files in it.
#pragma once

#include <string>
#include <string_view>

namespace common::package {

inline constexpr std::string_view kCodePageFile = "codepage.dat";
inline constexpr std::string_view kFileListFile = "files.lst";
inline constexpr std::string_view kSystemListFile = "sys.lst";
inline constexpr std::string_view kFontListFile = "fonts.lst";
inline constexpr std::string_view kProgramDescriptionFile = "progn.des";
inline constexpr std::string_view kShortcutListFile = "shell.ini";
inline constexpr std::string_view kArchiveAnnouncementFile = "archi.ini";
inline constexpr std::string_view kMaintenanceMarkerFile = "maint.ini";
inline constexpr std::string_view kNoUninstallerMarkerFile = "unpak.dat";
inline constexpr std::string_view kDialogListFile = "dialog.des";
inline constexpr std::string_view kWarningFile = "warnings.ini";
inline constexpr std::string_view kRegistryListFile = "reg.lst";
inline constexpr std::string_view kArchiveFile = "setup.rar";
inline constexpr std::string_view kSideBitmapFile = "setup.bmp";

/// "C:\" + program name + ".install": the folder when the output folder field is empty, and the folder
/// the shortcut window always saves into.
std::string DefaultPackageFolder(std::string_view programName);

/// The output folder field, or the default folder when the field is empty; one trailing backslash is
/// dropped, so "C:\Out\" and "C:\Out" are the same package.
std::string PackageFolder(std::string_view outputFolder, std::string_view programName);

/// The package folder + "\" + the file name ("C:" + "\" + "files.lst" for a package at a drive root).
std::string PackageFilePath(std::string_view packageFolder, std::string_view fileName);

} // namespace common::package
