// workspace/FileTypes.cpp: the association script and its import for the user.
#include "workspace/FileTypes.h"

#include "common/RegistryFile.h"

#include <vector>

namespace workspace {

namespace {

// The section and key of the settings value that marks the types as registered. The fallback
// passed to GetText differs from the marker, so with nothing stored the check fails and the import
// runs.
constexpr std::string_view kSection = "&9993837";
constexpr std::string_view kKey = "$B$7$C";
constexpr std::string_view kRegistered = "#&#&(@)";
constexpr std::string_view kNotRegistered = "#&#&(@)!";
// Key wraps a path under the current user's Classes branch in brackets; for example, ".scp" gives
// [HKEY_CURRENT_USER\Software\Classes\.scp].
constexpr std::string_view kClasses = "[HKEY_CURRENT_USER\\Software\\Classes\\";

std::string Key(std::string_view path) {
    return std::string(kClasses) + std::string(path) + "]";
}

// Writes the default value of the key above it as @="text". The text goes in as given, so quotes
// and backslashes must already be escaped by the caller.
std::string Value(std::string_view text) {
    return "@=\"" + std::string(text) + "\"";
}

// Registry scripts escape backslashes inside strings, so C:\Tools\a.exe becomes C:\\Tools\\a.exe.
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
    // The icon at index 1 of the program file, shared by both extensions and the class.
    const std::string icon = Value(p + ",1");
    // The program path in quotes: unquoted, a path with blanks could start another program
    // ("C:\Program.exe"). The script's path stays unquoted, as the command-line rule expects.
    const std::string open = Value("\\\"" + p + "\\\" %1");
    // Empty strings separate the blocks of the script. Both extensions name one class, and that
    // class's open command runs the program.
    return common::regfile::Write({Key(".scp"),
                                   Value("PKScriptFile"),
                                   "",
                                   Key(".isp"),
                                   Value("PKScriptFile"),
                                   "",
                                   Key(".scp\\DefaultIcon"),
                                   icon,
                                   "",
                                   "",
                                   Key(".isp\\DefaultIcon"),
                                   icon,
                                   "",
                                   Key("PKScriptFile"),
                                   Value("Файл скрипта Pakrona"),
                                   "",
                                   Key("PKScriptFile\\DefaultIcon"),
                                   icon,
                                   "",
                                   Key("PKScriptFile\\shell\\open\\command"),
                                   open,
                                   ""});
}

void RegisterScriptFileTypes(platform::Platform& platform, platform::AppSettings& settings,
                             std::string_view programPath) {
    // Returns without touching the registry once the marker is stored.
    if (settings.GetText(kSection, kKey, kNotRegistered) == kRegistered)
        return;
    if (platform.registry.Import(AssociationScript(programPath)).ok())
        settings.SetText(kSection, kKey, kRegistered);
}

} // namespace workspace
