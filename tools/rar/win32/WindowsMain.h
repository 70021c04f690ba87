// tools/rar/win32/WindowsMain.h: the body of Rar.exe and UnRAR.exe.
#pragma once

#include "tools/rar/CommandLine.h"

namespace rar::win32 {

/// Hardens the process, then runs the tool on the process's command line after its program-name slot
/// (Setup passes "-y" in that slot) and returns the exit code.
int RunWindowsTool(Program program);

} // namespace rar::win32
