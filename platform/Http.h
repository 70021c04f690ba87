// platform/Http.h: fetching a document over HTTP or HTTPS, handed over piece by piece as it arrives, so
// that the caller can bound its size, show progress and keep its window responsive.
#pragma once

#include "common/Status.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

/// Takes one response. Both calls run on the thread that called Http::Get, between network reads.
class HttpReceiver {
  public:
    virtual ~HttpReceiver() = default;
    /// The status code and the body length the server announced (none when it sent none); false stops
    /// the fetch.
    virtual bool Begin(int status, std::optional<std::uint64_t> length) = 0;
    /// The next piece of the body; false stops the fetch.
    virtual bool Receive(std::span<const std::uint8_t> bytes) = 0;
};

class Http {
  public:
    virtual ~Http() = default;
    /// Fetches `url` (http:// or https://) with GET and hands the response to `receiver`; returns when
    /// the body has arrived. An error when the server cannot be reached, the transfer breaks off or the
    /// receiver stops it. Any status code is a response: the receiver judges it.
    virtual common::Status Get(std::string_view url, HttpReceiver& receiver) = 0;
};

} // namespace platform
