// script/editor/TempScript.cpp: the temporary script file's folder rule.
#include "script/editor/TempScript.h"

#include "common/WinPath.h"

namespace script {

std::string TempScriptPath(platform::Environment& env) {
    // TEMP is used first. If it is empty or unset, TMP is used, and then the fixed folder.
    std::string folder = env.Get("TEMP");
    if (folder.empty())
        folder = env.Get("TMP");
    if (folder.empty())
        folder = "C:\\TEMP";
    // For example, "C:\Temp\" becomes "C:\Temp\PKScriptTemp.scp", with no doubled backslash.
    std::string path = common::winpath::WithoutTrailingBackslash(folder);
    path += '\\';
    path += kTempScriptName;
    return path;
}

} // namespace script
