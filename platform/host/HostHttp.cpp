// platform/host/HostHttp.cpp: one GET through libcurl's easy interface; the receiver sees the status
// before the first piece of the body (or after the transfer, for an empty body).
#include "platform/host/HostHttp.h"

#include <curl/curl.h>

#include <memory>
#include <string>

namespace platform::host {

namespace {

// Applies only to setting up the connection, not to the whole transfer.
constexpr long kConnectTimeoutSeconds = 15;
// With CURLOPT_LOW_SPEED_LIMIT at 1 byte per second, libcurl aborts a transfer that moves less
// than one byte a second for this many seconds, so only a stalled download fails and a slow but
// steady one keeps going.
constexpr long kStallSeconds = 30;

// State shared between Get and the body callback through CURLOPT_WRITEDATA; `stopped` records that
// the receiver declined, so that Get can report Cancelled instead of libcurl's write error.
struct Transfer {
    CURL* curl = nullptr;
    HttpReceiver* receiver = nullptr;
    bool begun = false;
    bool stopped = false;

    // Reads the status and the announced length only at the first call, after redirects have been
    // followed. libcurl gives -1 when no Content-Length was sent, which becomes nullopt, while
    // "Content-Length: 0" is announced as 0.
    bool BeginOnce() {
        if (begun)
            return true;
        begun = true;
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_off_t length = -1;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        const std::optional<std::uint64_t> announced =
            length >= 0 ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(length)) : std::nullopt;
        stopped = !receiver->Begin(static_cast<int>(status), announced);
        return !stopped;
    }
};

// Returning a count other than `bytes` makes libcurl abort the transfer with a write error; 0 is
// returned when the receiver declines either Begin or a piece.
size_t OnBody(char* data, size_t size, size_t count, void* context) {
    auto& transfer = *static_cast<Transfer*>(context);
    const size_t bytes = size * count;
    if (!transfer.BeginOnce())
        return 0;
    if (!transfer.receiver->Receive({reinterpret_cast<const std::uint8_t*>(data), bytes})) {
        transfer.stopped = true;
        return 0;
    }
    return bytes;
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

} // namespace

// Every exit leaves through a Status: Unsupported before any network work for a URL that is not
// http or https, Cancelled when the receiver stops, Io with libcurl's code for transfer errors.
common::Status HostHttp::Get(std::string_view url, HttpReceiver& receiver) {
    const std::string address(url);
    if (!address.starts_with("http://") && !address.starts_with("https://"))
        return common::Status::Error(common::ErrorCode::Unsupported,
                                     "fetch '" + address + "': only http and https");
    // The deleter runs curl_easy_cleanup on every return path below.
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return common::Status::Error(common::ErrorCode::Failed, "fetch '" + address + "': no HTTP client");
    Transfer transfer{curl.get(), &receiver};
    curl_easy_setopt(curl.get(), CURLOPT_URL, address.c_str());
    // The same list on redirects stops a redirect from switching the transfer to any other
    // protocol.
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, which matters when several threads run
    // transfers.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &transfer);
    const CURLcode result = curl_easy_perform(curl.get());
    // Checked before `result`, because a receiver that stopped also makes curl_easy_perform fail
    // with a write error.
    if (transfer.stopped)
        return common::Status::Error(common::ErrorCode::Cancelled, "fetch '" + address + "': stopped");
    if (result != CURLE_OK)
        return common::Status::Error(common::ErrorCode::Io,
                                     "fetch '" + address + "': " + curl_easy_strerror(result),
                                     static_cast<long>(result));
    // An empty body never reaches OnBody, so the receiver gets Begin only here; when Begin already
    // ran this returns true at once.
    if (!transfer.BeginOnce())
        return common::Status::Error(common::ErrorCode::Cancelled, "fetch '" + address + "': stopped");
    return common::Status::Ok();
}

} // namespace platform::host
