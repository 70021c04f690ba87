// platform/win32/Win32Error.h: the Status for a failed Win32 or COM call, named after its object.
#pragma once

#include "common/Status.h"

#include <string_view>

namespace platform::win32 {

/// "<operation> '<object>': <what>" with the Win32 error number as OS error.
common::Status Win32Status(unsigned long error, std::string_view operation, std::string_view object);
/// The same for GetLastError(), read at once.
common::Status LastErrorStatus(std::string_view operation, std::string_view object);
/// For an HRESULT: Win32 errors wrapped in one are unwrapped, others keep the HRESULT as OS error.
common::Status HresultStatus(long hresult, std::string_view operation, std::string_view object);

} // namespace platform::win32
