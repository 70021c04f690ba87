// updater/tests/LoopbackServer.h: a small HTTP server on 127.0.0.1 for the updater's tests. It serves
// documents from a table, can announce a wrong length, and stops with the test (or after a minute).
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace updater::testing {

struct Document {
    Document() = default;
    Document(int status, std::string body, std::optional<std::uint64_t> announced = std::nullopt)
        : status(status), body(std::move(body)), announced(announced) {}

    int status = 200;
    std::string body;
    /// The Content-Length sent; the body's size when not set.
    std::optional<std::uint64_t> announced;
};

class LoopbackServer {
  public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// "http://127.0.0.1:<port>".
    std::string Address() const;
    void Serve(const std::string& path, Document document);
    /// The paths asked for, in order.
    std::vector<std::string> Requests();

  private:
    void Run();
    void Answer(int connection);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::map<std::string, Document> documents_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

} // namespace updater::testing
