// platform/win32/Win32Http.cpp: one GET or POST through WinHTTP: the system's proxy settings, redirects as
// WinHTTP follows them (never from HTTPS to HTTP), and bounded waits so that a dead server ends the fetch.
#include "platform/win32/Win32Http.h"

#include "platform/win32/Wide.h"
#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Error.h"

#include <winhttp.h>

#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

namespace platform::win32 {

namespace {

// Limits in milliseconds for each stage: name lookup and connection 15 s each, sending and each
// wait for received data 30 s each.
constexpr int kResolveTimeoutMs = 15000, kConnectTimeoutMs = 15000, kSendTimeoutMs = 30000,
              kReceiveTimeoutMs = 30000;
// The body is read and passed to the receiver 64 KiB at a time.
constexpr DWORD kChunkSize = 64 * 1024;

// Closes one WinHTTP handle at scope end. It cannot be copied, so each handle is closed once. In
// Send, the request, connection and session are declared in that nesting, so they close in
// reverse: the request first.
class ScopedInternet {
  public:
    explicit ScopedInternet(HINTERNET handle) : handle_(handle) {}
    ~ScopedInternet() {
        if (handle_ != nullptr)
            ::WinHttpCloseHandle(handle_);
    }
    ScopedInternet(const ScopedInternet&) = delete;
    ScopedInternet& operator=(const ScopedInternet&) = delete;
    HINTERNET Get() const { return handle_; }

  private:
    HINTERNET handle_;
};

// The header is read as text into 32 wide characters; `size` is in bytes. The whole text must be a
// decimal number: "1234" gives 1234, while "12a", no header, or a value too long for the buffer
// gives nullopt.
std::optional<std::uint64_t> ContentLength(HINTERNET request) {
    wchar_t text[32] = {};
    DWORD size = sizeof text;
    if (!::WinHttpQueryHeaders(request, WINHTTP_QUERY_CONTENT_LENGTH, WINHTTP_HEADER_NAME_BY_INDEX, text,
                               &size, WINHTTP_NO_HEADER_INDEX))
        return std::nullopt;
    wchar_t* end = nullptr;
    const unsigned long long length = std::wcstoull(text, &end, 10);
    if (end == text || *end != L'\0')
        return std::nullopt;
    return length;
}

} // namespace

common::Status Win32Http::Get(std::string_view url, HttpReceiver& receiver) {
    return Send(L"GET", url, {}, {}, receiver);
}

common::Status Win32Http::Post(std::string_view url, std::string_view contentType, std::string_view body,
                               HttpReceiver& receiver) {
    return Send(L"POST", url, contentType, body, receiver);
}

common::Status Win32Http::Send(const wchar_t* verb, std::string_view url, std::string_view contentType,
                               std::string_view body, HttpReceiver& receiver) {
    std::wstring wideUrl = Wide(url);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    // A length of -1 with null pointers makes WinHttpCrackUrl return pointers into `wideUrl`
    // instead of copies. That is why host and path are copied out at once, while `wideUrl` is
    // still alive.
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!::WinHttpCrackUrl(wideUrl.c_str(), 0, 0, &parts))
        return LastErrorStatus("read the address", url);
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)
        return common::Status::Error(common::ErrorCode::Unsupported,
                                     "fetch '" + std::string(url) + "': only http and https");
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
    // The query string is kept with the path: "/a/b" plus "?x=1" is requested as "/a/b?x=1".
    path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);

    ScopedInternet session(::WinHttpOpen(L"Pakrona Nuvator", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                         WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (session.Get() == nullptr)
        return LastErrorStatus("open an HTTP session for", url);
    ::WinHttpSetTimeouts(session.Get(), kResolveTimeoutMs, kConnectTimeoutMs, kSendTimeoutMs,
                         kReceiveTimeoutMs);
    ScopedInternet connection(::WinHttpConnect(session.Get(), host.c_str(), parts.nPort, 0));
    if (connection.Get() == nullptr)
        return LastErrorStatus("connect to", url);
    const DWORD secure = parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0;
    ScopedInternet request(::WinHttpOpenRequest(connection.Get(), verb, path.c_str(), nullptr,
                                                WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                                secure | WINHTTP_FLAG_REFRESH));
    if (request.Get() == nullptr)
        return LastErrorStatus("open a request for", url);
    const std::wstring headers = contentType.empty() ? std::wstring() : L"Content-Type: " + Wide(contentType);
    void* data = body.empty() ? WINHTTP_NO_REQUEST_DATA : const_cast<char*>(body.data());
    // The body size is given as both the optional-data length and the total length, so the whole
    // body goes in this single call and no WinHttpWriteData follows.
    const auto size = static_cast<DWORD>(body.size());
    if (!::WinHttpSendRequest(request.Get(),
                              headers.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : headers.c_str(),
                              static_cast<DWORD>(headers.size()), data, size, size, 0))
        return LastErrorStatus("send the request for", url);
    if (!::WinHttpReceiveResponse(request.Get(), nullptr))
        return LastErrorStatus("receive the response for", url);

    DWORD status = 0;
    DWORD statusSize = sizeof status;
    if (!::WinHttpQueryHeaders(request.Get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                               WINHTTP_HEADER_NAME_BY_INDEX, &status, &statusSize, WINHTTP_NO_HEADER_INDEX))
        return LastErrorStatus("read the status of", url);
    // The receiver sees the status and the optional length before any body. It may stop the fetch
    // here; the result is then Cancelled, not an error from the server.
    if (!receiver.Begin(static_cast<int>(status), ContentLength(request.Get())))
        return common::Status::Error(common::ErrorCode::Cancelled,
                                     "fetch '" + std::string(url) + "': stopped");

    std::vector<std::uint8_t> buffer(kChunkSize);
    for (;;) {
        DWORD read = 0;
        if (!::WinHttpReadData(request.Get(), buffer.data(), kChunkSize, &read))
            return LastErrorStatus("read the body of", url);
        // A read of zero bytes is the end of the body.
        if (read == 0)
            return common::Status::Ok();
        if (!receiver.Receive({buffer.data(), read}))
            return common::Status::Error(common::ErrorCode::Cancelled,
                                         "fetch '" + std::string(url) + "': stopped");
    }
}

} // namespace platform::win32
