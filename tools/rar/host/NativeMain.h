// tools/rar/host/NativeMain.h: the body of the native rar and unrar: signals, console, file system.
#pragma once

#include "tools/rar/CommandLine.h"

namespace rar::host {

/// Runs the tool on argv[1..] and returns the exit code; Ctrl+C (or SIGTERM) stops it cleanly with 255.
int RunNativeTool(Program program, int argc, char** argv);

} // namespace rar::host
