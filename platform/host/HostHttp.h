// platform/host/HostHttp.h: HTTP and HTTPS fetches on Linux through libcurl, for the native tests.
#pragma once

#include "platform/Http.h"

namespace platform::host {

class HostHttp final : public Http {
  public:
    common::Status Get(std::string_view url, HttpReceiver& receiver) override;
};

} // namespace platform::host
