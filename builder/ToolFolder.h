// builder/ToolFolder.h: the tool folder, where Pakstudio's engines, support files and Rar.exe lie.
#pragma once

#include "platform/Environment.h"

#include <string>

namespace builder {

/// PROGRAMFILES ("C:\Program Files" when empty) + "\Pakrona 4.0", one backslash between them.
std::string ToolFolder(platform::Environment& env);

} // namespace builder
