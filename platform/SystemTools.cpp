// platform/SystemTools.cpp: where the system tools lie, taken from the platform's own Windows folders.
#include "platform/Platform.h"

#include "common/WinPath.h"

namespace platform {

SystemTools SystemToolPaths(Environment& env) {
    const std::string windows = env.WindowsFolder();
    const std::string system = env.SystemFolder();
    SystemTools tools;
    tools.regedit = common::winpath::Join(windows, "regedit.exe");
    tools.explorer = common::winpath::Join(windows, "explorer.exe");
    tools.regsvr32 = common::winpath::Join(system, "regsvr32.exe");
    tools.shutdown = common::winpath::Join(system, "shutdown.exe");
    tools.notepad = common::winpath::Join(system, "notepad.exe");
    return tools;
}

} // namespace platform
