// workspace/FileTypes.cpp: PKAssociate.reg, written, imported and deleted.
#include "workspace/FileTypes.h"

#include "common/LineFile.h"

#include <vector>

namespace workspace {

namespace {

constexpr std::string_view kSection = "&9993837";
constexpr std::string_view kKey = "$B$7$C";
constexpr std::string_view kRegistered = "#&#&(@)";
constexpr std::string_view kNotRegistered = "#&#&(@)!";

std::string Value(std::string_view text) {
    return "@=\"" + std::string(text) + "\"";
}

std::string DoubledBackslashes(std::string_view path) {
    std::string doubled;
    for (char c : path) {
        doubled += c;
        if (c == '\\')
            doubled += '\\';
    }
    return doubled;
}

} // namespace

std::string AssociationScript(std::string_view programPath) {
    const std::string p = DoubledBackslashes(programPath);
    const std::string icon = Value(p + ",1");
    // The program path in quotes: unquoted, a path with blanks could start another program
    // ("C:\Program.exe"). The script's path stays unquoted, as the command-line rule expects.
    const std::string open = Value("\\\"" + p + "\\\" %1");
    const std::vector<std::string> lines = {"REGEDIT4",
                                            "",
                                            "[HKEY_CLASSES_ROOT\\.scp]",
                                            Value("PKScriptFile"),
                                            "",
                                            "[HKEY_CLASSES_ROOT\\.isp]",
                                            Value("PKScriptFile"),
                                            "",
                                            "[HKEY_CLASSES_ROOT\\.scp\\DefaultIcon]",
                                            icon,
                                            "",
                                            "",
                                            "[HKEY_CLASSES_ROOT\\.isp\\DefaultIcon]",
                                            icon,
                                            "",
                                            "[HKEY_CLASSES_ROOT\\PKScriptFile]",
                                            Value("Файл скрипта Pakrona"),
                                            "",
                                            "[HKEY_CLASSES_ROOT\\PKScriptFile\\DefaultIcon]",
                                            icon,
                                            "",
                                            "[HKEY_CLASSES_ROOT\\PKScriptFile\\shell\\open\\command]",
                                            open,
                                            ""};
    return common::linefile::WriteLines(lines);
}

void RegisterScriptFileTypes(platform::Platform& platform, platform::AppSettings& settings,
                             std::string_view programPath, std::string_view toolFolder) {
    if (settings.GetText(kSection, kKey, kNotRegistered) == kRegistered)
        return;
    const std::string file = std::string(toolFolder) + "\\" + std::string(kAssociationFile);
    if (!platform.fs.WriteAll(file, AssociationScript(programPath)).ok())
        return;
    auto regedit = platform.processes.Start(platform::SystemToolPaths(platform.env).regedit,
                                            "/s " + std::string(kAssociationFile), toolFolder,
                                            platform::WindowMode::Minimized);
    if (regedit.ok()) {
        regedit.value()->Wait(); // the import runs in the registry editor's own process
        settings.SetText(kSection, kKey, kRegistered);
    }
    (void)platform.fs.RemoveFile(file);
}

} // namespace workspace
