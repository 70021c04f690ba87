// workspace/PackageList.cpp: the package list of the distribution browser.
#include "workspace/PackageList.h"

#include <algorithm>
#include <cctype>

namespace workspace {

namespace {

// The only place searched; every package folder lies directly under it.
constexpr std::string_view kRoot = "C:\\";
// Eight characters long; PackageName strips exactly this many from the end.
constexpr std::string_view kPackageSuffix = ".install";

// Compares the lowercased path with the already-lowercase suffix anywhere in the path.
// "C:\App.INSTALL" matches, and so does "C:\a.installer".
bool HoldsPackageSuffix(std::string_view path) {
    return std::search(path.begin(), path.end(), kPackageSuffix.begin(), kPackageSuffix.end(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }) !=
           path.end();
}

// The name always drops the drive root in front and eight characters at the end, whatever they are.
std::string PackageName(std::string_view path) {
    // A path of 11 characters or fewer, such as "C:\.install", yields an empty name rather than a
    // negative length.
    if (path.size() <= kRoot.size() + kPackageSuffix.size())
        return {};
    // For "C:\MyApp.install", 16 characters, this takes 5 characters from position 3, giving
    // "MyApp".
    return std::string(path.substr(kRoot.size(), path.size() - kRoot.size() - kPackageSuffix.size()));
}

} // namespace

std::string SizeText(platform::FileSystem& fs, std::string_view path) {
    const common::Result<std::uint64_t> size = fs.FileSize(path);
    // A failed lookup and a zero-byte file give the same text.
    if (!size.ok() || size.value() == 0)
        return "(н/д)";
    return std::to_string(size.value());
}

std::vector<PackageEntry> ListPackages(platform::FileSystem& fs) {
    std::vector<PackageEntry> packages;
    const common::Result<std::vector<platform::FileInfo>> entries = fs.List(kRoot, "*");
    // A root that cannot be listed gives an empty package list.
    if (!entries.ok())
        return packages;
    for (const platform::FileInfo& entry : entries.value()) {
        if (!entry.isDirectory)
            continue;
        const std::string folder = std::string(kRoot) + entry.name;
        if (!HoldsPackageSuffix(folder))
            continue;
        // The three sizes fill setupSize, uninstallSize and archiveSize, in that order.
        packages.push_back({PackageName(folder), SizeText(fs, folder + "\\Setup.exe"),
                            SizeText(fs, folder + "\\Unpak.exe"), SizeText(fs, folder + "\\setup.rar")});
    }
    return packages;
}

std::string_view BoolText(bool value, bool yesNo, bool english) {
    if (yesNo)
        return english ? (value ? "Yes" : "No") : (value ? "Да" : "Нет");
    return english ? (value ? "True" : "False") : (value ? "Истина" : "Ложь");
}

std::string PackagePropertiesText(platform::FileSystem& fs, std::string_view name) {
    // The folder is rebuilt with the lowercase suffix added to the name.
    const std::string folder = std::string(kRoot) + std::string(name) + std::string(kPackageSuffix);
    // Each flag is only the presence of its marker file; the contents are not read.
    const bool archived = fs.FileExists(folder + "\\archi.ini");
    const bool removalOnly = fs.FileExists(folder + "\\maint.ini");
    // Both flags are always written as Russian "Да"/"Нет".
    return "Имя: " + std::string(name) + "\r\nПапка: " + folder + "\r\n\r\nПараметры дистрибутива.\r\n\r\n" +
           "Архивный: " + std::string(BoolText(archived, true, false)) +
           "\r\nТолько удаление: " + std::string(BoolText(removalOnly, true, false));
}

} // namespace workspace
