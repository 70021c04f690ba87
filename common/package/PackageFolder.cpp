// common/package/PackageFolder.cpp: the package folder path rule.
#include "common/package/PackageFolder.h"

#include "common/WinPath.h"

namespace common::package {

std::string DefaultPackageFolder(std::string_view programName) {
    return "C:\\" + std::string(programName) + ".install";
}

std::string PackageFolder(std::string_view outputFolder, std::string_view programName) {
    if (outputFolder.empty())
        return winpath::WithoutTrailingBackslash(DefaultPackageFolder(programName));
    // Only one backslash is removed, so "C:\Out\\" still ends in one.
    return winpath::WithoutTrailingBackslash(outputFolder);
}

std::string PackageFilePath(std::string_view packageFolder, std::string_view fileName) {
    // This is plain concatenation, not Join, so the folder must not end in a backslash;
    // PackageFolder removes one, so "C:\" becomes "C:" and gives "C:\files.lst".
    return std::string(packageFolder) + "\\" + std::string(fileName);
}

} // namespace common::package
