// setup/MaintenanceData.cpp: writing the maintenance data folder and the Uninstall entry.
#include "setup/MaintenanceData.h"

#include "common/LineFile.h"
#include "common/RegistryFile.h"
#include "common/WinPath.h"
#include "common/package/ProgramDescription.h"
#include "platform/FileTransfer.h"

#include <initializer_list>

namespace setup {

namespace {

// Every program's maintenance folder lies under this root, as C:\pk_data\<ProgramFolderName>.
constexpr std::string_view kMaintenanceRoot = "C:\\pk_data";
constexpr std::string_view kCrLf = "\r\n";

// Copies with an empty progress callback and no cancel; the result is ignored.
void CopyOver(platform::FileSystem& fs, std::string_view from, std::string_view to) {
    const bool noCancel = false;
    (void)platform::CopyWithProgress(
        fs, from, to, [](const platform::CopyProgress&) {}, noCancel);
}

// One .reg value line: "name" = "escaped text", ended by CRLF.
std::string ValueLine(std::string_view name, std::string_view text) {
    return "\"" + std::string(name) + "\" = \"" + RegistryStringText(text) + "\"" + std::string(kCrLf);
}

} // namespace

std::string MaintenanceFolder(std::string_view programName) {
    return common::winpath::Join(kMaintenanceRoot, common::package::ProgramFolderName(programName));
}

// A backslash or double quote gets a backslash in front, as .reg strings need: C:\A"B becomes
// C:\\A\"B.
std::string RegistryStringText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (c == '\\' || c == '"')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// The command is <folder>\Setup.exe -maintain [-unpak] startset <folder> endset, and -unpak is
// added when noMaintenanceDialog is set. The install root is written as both InstallLocation and
// InstallPath. The icon is unpak.exe's first icon.
std::string UninstallScript(std::string_view programName, std::string_view installRoot,
                            bool noMaintenanceDialog) {
    const std::string folder = MaintenanceFolder(programName);
    const std::string command = folder + "\\Setup.exe " +
                                (noMaintenanceDialog ? "-maintain -unpak" : "-maintain") + " startset " +
                                folder + " endset";
    std::string script = std::string(common::regfile::kHeader) + std::string(kCrLf) + std::string(kCrLf);
    script += "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" +
              common::package::ProgramFolderName(programName) + "]" + std::string(kCrLf);
    script += ValueLine("UninstallString", command);
    // Deployment tools remove the program with this one: no window, no question, an exit code.
    script += ValueLine("QuietUninstallString", command + " /S");
    script += ValueLine("InstallLocation", installRoot);
    script += ValueLine("InstallPath", installRoot);
    script += ValueLine("DisplayIcon", folder + "\\unpak.exe,0");
    return script;
}

// Nothing is written for an unsafe name. With noUninstaller, files.lst also goes into the install
// root and unpak.exe is not copied. setup.bmp is copied only when hasBitmap is set. p.dat records
// the install root, which FindInstalledProgram reads back; c.dat records the package folder. Every
// result is ignored.
void WriteMaintenanceFolder(platform::FileSystem& fs, const MaintenanceSource& source) {
    if (!common::package::IsSafeProgramName(source.programName))
        return;
    const std::string folder = MaintenanceFolder(source.programName);
    // Administrators later run and trust what lies here: no one else may change it.
    (void)fs.CreateProtectedDirectory(kMaintenanceRoot);
    (void)fs.CreateProtectedDirectory(folder);
    const auto copy = [&](std::string_view name) {
        CopyOver(fs, common::winpath::Join(source.packageFolder, name), common::winpath::Join(folder, name));
    };
    if (source.noUninstaller) {
        CopyOver(fs, common::winpath::Join(source.packageFolder, "files.lst"),
                 common::winpath::Join(source.installRoot, "files.lst"));
    } else {
        copy("unpak.exe");
        if (source.hasBitmap)
            copy("setup.bmp");
    }
    for (std::string_view name : {"codepage.dat", "shell.ini", "progn.des", "files.lst", "Setup.exe"})
        copy(name);
    (void)fs.WriteAll(common::winpath::Join(folder, "c.dat"),
                      common::linefile::WriteLines({source.packageFolder}));
    (void)fs.WriteAll(common::winpath::Join(folder, "p.dat"),
                      common::linefile::WriteLines({source.installRoot}));
}

// /s imports without the editor's confirmation. The quotes keep a path with spaces as one
// argument.
void ImportRegistryScript(platform::Platform& platform, std::string_view scriptPath) {
    // Through the shell: the registry editor asks for the highest rights the user has.
    (void)platform.processes.StartThroughShell(platform::SystemToolPaths(platform.env).regedit,
                                               "/s \"" + std::string(scriptPath) + "\"", "",
                                               platform::WindowMode::Normal);
}

// Nothing is done for an unsafe name. The script goes to regdta.reg in the maintenance folder
// before it is imported. The import's outcome is not checked.
void RegisterUninstall(platform::Platform& platform, std::string_view programName,
                       std::string_view installRoot, bool noMaintenanceDialog) {
    if (!common::package::IsSafeProgramName(programName))
        return;
    const std::string folder = MaintenanceFolder(programName);
    // The folder's first part may have failed: make it again for the script.
    (void)platform.fs.CreateProtectedDirectory(kMaintenanceRoot);
    (void)platform.fs.CreateProtectedDirectory(folder);
    const std::string script = common::winpath::Join(folder, "regdta.reg");
    // UTF-16: the registry editor reads it alike under every code page.
    (void)platform.fs.WriteAll(
        script, common::regfile::Encode(UninstallScript(programName, installRoot, noMaintenanceDialog)));
    ImportRegistryScript(platform, script);
}

} // namespace setup
