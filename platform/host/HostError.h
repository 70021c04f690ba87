// platform/host/HostError.h: the Status for a failed POSIX call, named after the Windows path involved.
#pragma once

#include "common/Status.h"

#include <string_view>

namespace platform::host {

/// The error for `errno` value `error`, as "<operation> '<path>': <what>" with the errno as OS error.
common::Status ErrnoStatus(int error, std::string_view operation, std::string_view path);

} // namespace platform::host
