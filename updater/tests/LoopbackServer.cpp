// updater/tests/LoopbackServer.cpp: one connection at a time, HTTP/1.0 answers, closed after each.
#include "updater/tests/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace updater::testing {

namespace {

constexpr auto kLifetime = std::chrono::seconds(60);

// Loops because send may take only part of the string; it stops silently on an error or a zero
// return, since the client may already have closed. MSG_NOSIGNAL keeps a closed peer from raising
// SIGPIPE in the test process.
void SendAll(int socket, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

} // namespace

// Binding to port 0 lets the system pick a free port, and getsockname reads the chosen port back.
// port_ is therefore set before the thread starts and before any test calls Address().
LoopbackServer::LoopbackServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 8);
    socklen_t size = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    // The thread starts last, after listener_ and port_ hold their final values.
    thread_ = std::thread([this] { Run(); });
}

// Run checks stop_ between polls of at most 50 ms, so join waits about that long plus any Answer
// in progress. The listener is closed only after the thread has left, so accept never runs on a
// closed descriptor.
LoopbackServer::~LoopbackServer() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

std::string LoopbackServer::Address() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

// Replaces any document already at this path. It may be called while the server thread runs,
// because Answer reads the table under the same mutex.
void LoopbackServer::Serve(const std::string& path, Document document) {
    std::lock_guard lock(mutex_);
    documents_[path] = std::move(document);
}

std::vector<std::string> LoopbackServer::Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackServer::Run() {
    const auto end = std::chrono::steady_clock::now() + kLifetime;
    while (!stop_ && std::chrono::steady_clock::now() < end) {
        // A 50 ms poll instead of a blocking accept lets the loop check stop_ and the lifetime
        // regularly.
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0)
            continue;
        Answer(connection);
        ::close(connection);
    }
}

// Reads until the blank line that ends the headers, and any request body stays unread. Each wait
// for more bytes gives up after 2 s, and a timeout or a closed peer drops the connection without
// an answer or a record.
void LoopbackServer::Answer(int connection) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd readable{connection, POLLIN, 0};
        if (::poll(&readable, 1, 2000) <= 0)
            return;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // The path is the text between the first two spaces of the request line. For example, "GET
    // /u.exe HTTP/1.1" gives "/u.exe", and a query string would stay part of it.
    const std::size_t pathStart = request.find(' ') + 1;
    const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
    Document document{404, "not found"};
    {
        std::lock_guard lock(mutex_);
        // Every request whose headers arrived is recorded, whether or not its path is in the
        // table.
        requests_.push_back(path);
        if (auto found = documents_.find(path); found != documents_.end())
            document = found->second;
    }
    // A set value is sent as Content-Length even when it differs from the body's size. For
    // example, announced 1000 with a 10-byte body lets a test see a response cut short.
    const std::uint64_t length = document.announced.value_or(document.body.size());
    SendAll(connection, "HTTP/1.0 " + std::to_string(document.status) + " X\r\nContent-Length: " +
                            std::to_string(length) + "\r\nConnection: close\r\n\r\n" + document.body);
}

} // namespace updater::testing
