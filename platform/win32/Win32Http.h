// platform/win32/Win32Http.h: HTTP and HTTPS fetches and posts with WinHTTP, in its synchronous mode on the
// calling thread; the receiver runs between the reads of the body.
#pragma once

#include "platform/Http.h"

namespace platform::win32 {

class Win32Http final : public Http {
  public:
    common::Status Get(std::string_view url, HttpReceiver& receiver) override;
    /// Sends `body` with POST and the given content type; the response as for Get.
    common::Status Post(std::string_view url, std::string_view contentType, std::string_view body,
                        HttpReceiver& receiver);

  private:
    common::Status Send(const wchar_t* verb, std::string_view url, std::string_view contentType,
                        std::string_view body, HttpReceiver& receiver);
};

} // namespace platform::win32
