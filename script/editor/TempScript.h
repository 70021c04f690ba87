// script/editor/TempScript.h: where the temporary script file lies. Every document window uses the same
// file to hand its script text to the reader and to Notepad.
#pragma once

#include "platform/Environment.h"

#include <string>
#include <string_view>

namespace script {

inline constexpr std::string_view kTempScriptName = "PKScriptTemp.scp";

/// "PKScriptTemp.scp" in the folder named by TEMP, else by TMP, else "C:\TEMP"; one trailing backslash
/// of the folder is dropped before "\PKScriptTemp.scp" is appended.
std::string TempScriptPath(platform::Environment& env);

} // namespace script
