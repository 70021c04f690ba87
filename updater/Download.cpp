// updater/Download.cpp: one receiver for both documents; only where the bytes go differs.
#include "updater/Download.h"

#include <memory>

namespace updater::download {

namespace {

using common::ErrorCode;
using common::Status;

// One receiver checks status, size limit and announced length for whatever sink stores the bytes.
// The first failure is kept in failure_, and false is returned so the transfer stops; Finish later
// turns the fetch result into the final status.
class Receiver final : public platform::HttpReceiver {
  public:
    using Sink = std::function<Status(std::span<const std::uint8_t>)>;

    Receiver(std::string_view url, std::uint64_t limit, const Progress& progress, Sink sink)
        : url_(url), limit_(limit), progress_(progress), sink_(std::move(sink)) {}

    bool Begin(int status, std::optional<std::uint64_t> length) override {
        // Any status outside 200–299 counts as NotFound. An announced length over the limit is
        // refused before any byte arrives: with a limit of 65536, an announced 70000 gives
        // InvalidData.
        if (status < 200 || status > 299)
            return Fail(ErrorCode::NotFound, "the server answered " + std::to_string(status));
        if (length && *length > limit_)
            return Fail(ErrorCode::InvalidData,
                        "announced " + std::to_string(*length) + " bytes, over the limit");
        total_ = length;
        return Report();
    }

    bool Receive(std::span<const std::uint8_t> bytes) override {
        // Bytes are counted before they are written, so a piece that crosses the limit or the
        // announced length never reaches the sink.
        received_ += bytes.size();
        if (received_ > limit_ || (total_ && received_ > *total_))
            return Fail(ErrorCode::InvalidData,
                        "more bytes than " + std::string(total_ ? "announced" : "the limit"));
        // A sink failure keeps the sink's own code and message.
        if (Status written = sink_(bytes); !written.ok())
            return Fail(written.code(), written.message());
        return Report();
    }

    /// The fetch's own result, made stricter by what the receiver saw.
    Status Finish(Status fetched) const {
        // The receiver's own failure comes first, since it holds the reason the transfer stopped,
        // then the fetch's error, then a short body: 600 of 1000 announced bytes gives Io. Without
        // an announced length, any count within the limit passes.
        if (!failure_.ok())
            return failure_;
        if (!fetched.ok())
            return fetched;
        if (total_ && received_ != *total_)
            return Status::Error(ErrorCode::Io, "fetch '" + url_ + "': " + std::to_string(received_) +
                                                    " of " + std::to_string(*total_) + " bytes arrived");
        return Status::Ok();
    }

  private:
    bool Report() {
        // An empty progress callback never stops the download; a callback that returns false ends
        // it as Cancelled.
        if (progress_ && !progress_(received_, total_))
            return Fail(ErrorCode::Cancelled, "stopped");
        return true;
    }
    bool Fail(ErrorCode code, const std::string& why) {
        failure_ = Status::Error(code, "fetch '" + url_ + "': " + why);
        return false;
    }

    std::string url_;
    std::uint64_t limit_;
    // Only a reference is kept: the caller's Progress must outlive the receiver, which both fetch
    // functions keep only for the call.
    const Progress& progress_;
    Sink sink_;
    std::optional<std::uint64_t> total_;
    std::uint64_t received_ = 0;
    Status failure_;
};

} // namespace

common::Result<std::string> FetchText(platform::Http& http, std::string_view url, std::uint64_t limit,
                                      const Progress& progress) {
    std::string text;
    // The text is returned only when Finish reports success; otherwise the partial bytes are
    // dropped.
    Receiver receiver(url, limit, progress, [&text](std::span<const std::uint8_t> bytes) {
        text.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return Status::Ok();
    });
    if (Status done = receiver.Finish(http.Get(url, receiver)); !done.ok())
        return done;
    return text;
}

common::Status FetchToFile(platform::Http& http, platform::FileSystem& fs, std::string_view url,
                           std::string_view partPath, std::string_view path, std::uint64_t limit,
                           const Progress& progress) {
    // When the part file cannot be opened, nothing is fetched.
    auto opened = fs.OpenWrite(partPath);
    if (!opened.ok())
        return opened.status();
    std::unique_ptr<platform::FileStream> part = std::move(opened).value();
    Receiver receiver(url, limit, progress, [&part](std::span<const std::uint8_t> bytes) {
        return part->Write(bytes.data(), bytes.size());
    });
    // The part file is closed even after a failure, but a close error counts only when the
    // download succeeded. The move happens only after both succeed, and on any failure the part
    // file is removed, ignoring a failed removal.
    Status done = receiver.Finish(http.Get(url, receiver));
    Status closed = part->Close();
    if (done.ok())
        done = closed;
    if (done.ok())
        done = fs.MoveFile(partPath, path);
    if (!done.ok())
        (void)fs.RemoveFile(partPath);
    return done;
}

} // namespace updater::download
