// setup/Destination.h: which folders Setup accepts as the destination, and the message that refuses one.
#pragma once

#include "platform/Environment.h"
#include "setup/SetupTexts.h"

#include <string>
#include <string_view>

namespace setup {

enum class DestinationProblem {
    None,
    Relative,      // not a full path: it would install into whatever folder is current
    InsideWindows, // the Windows folder or one inside it: the program's files would replace the system's
};

/// The Windows folder is taken from WINDIR and from the system, in case the two differ.
DestinationProblem CheckDestination(std::string_view folder, platform::Environment& env);

/// The message that refuses a destination with `problem` (not None).
std::string DestinationRefusal(const SetupTexts& texts, DestinationProblem problem,
                               platform::Environment& env);

} // namespace setup
