// workspace/StartCommandLine.h: the script a command line of Pakstudio names.
#pragma once

#include <string>
#include <string_view>

namespace workspace {

/// The script path of a command line: the text after "/compile" or "-compile" (exact case), or the whole
/// text, trimmed of blanks. A path enclosed in double quotes, as shortcuts and the command prompt pass
/// it, loses its quotes; a path with blanks needs none.
std::string ScriptPathOf(std::string_view commandLine);

} // namespace workspace
