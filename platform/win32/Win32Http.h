// platform/win32/Win32Http.h: HTTP and HTTPS fetches with WinHTTP, in its synchronous mode on the calling
// thread; the receiver runs between the reads of the body.
#pragma once

#include "platform/Http.h"

namespace platform::win32 {

class Win32Http final : public Http {
  public:
    common::Status Get(std::string_view url, HttpReceiver& receiver) override;
};

} // namespace platform::win32
