// platform/Platform.h: the context object that hands the platform services to forms and engines.
#pragma once

#include "platform/Clock.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "platform/Registry.h"
#include "platform/Shell.h"

namespace platform {

/// Borrowed services; the owner (apps/ or a test fixture) outlives every user.
struct Platform {
    FileSystem& fs;
    Environment& env;
    Processes& processes;
    Registry& registry;
    Shell& shell;
    Clock& clock;
};

/// Full paths of the system tools for this platform's Windows folders.
SystemTools SystemToolPaths(Environment& env);

} // namespace platform
