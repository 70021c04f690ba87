// workspace/PackageList.h: the packages the builder wrote into their default place, the ".install" folders
// directly under C:\, with the sizes of their engines and archive, and the properties text of one.
#pragma once

#include "platform/FileSystem.h"

#include <string>
#include <string_view>
#include <vector>

namespace workspace {

struct PackageEntry {
    std::string name; // the folder's path without "C:\" and without its last eight characters
    std::string setupSize;
    std::string uninstallSize;
    std::string archiveSize;
};

/// "(н/д)" for a file that is missing or empty, its size in decimal otherwise.
std::string SizeText(platform::FileSystem& fs, std::string_view path);

/// One entry for each folder under C:\ whose path holds ".install" in any letter case, in the order the
/// file system lists them.
std::vector<PackageEntry> ListPackages(platform::FileSystem& fs);

/// "Да"/"Нет" or "Истина"/"Ложь", in English "Yes"/"No" or "True"/"False".
std::string_view BoolText(bool value, bool yesNo, bool english);

/// The properties text of the package `name`: its name, folder and whether it is archived (archi.ini)
/// and removal only (maint.ini), lines joined by CR LF.
std::string PackagePropertiesText(platform::FileSystem& fs, std::string_view name);

} // namespace workspace
