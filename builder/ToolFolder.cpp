// builder/ToolFolder.cpp: the tool folder under the program files folder.
#include "builder/ToolFolder.h"

namespace builder {

std::string ToolFolder(platform::Environment& env) {
    std::string folder = env.Get("PROGRAMFILES");
    if (folder.empty())
        folder = "C:\\Program Files\\";
    if (folder.back() != '\\')
        folder += '\\';
    return folder + "Pakrona 4.0";
}

} // namespace builder
