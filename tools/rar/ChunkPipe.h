// tools/rar/ChunkPipe.h: a copy loop split over two threads, so that reading, checksumming and AES on one
// core overlap with writing on the other, as the archivers we are measured against do.
#pragma once

#include "common/Status.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace rar {

class ChunkPipe {
  public:
    /// Fills the buffer (chunkSize bytes) and returns how much it filled; 0 ends the copy.
    using Produce = std::function<common::Result<std::size_t>(std::uint8_t* buffer)>;
    using Consume = std::function<common::Status(const std::uint8_t* data, std::size_t size)>;

    enum class Side { None, Producer, Consumer };
    struct Outcome {
        common::Status status;
        Side failed = Side::None;
    };

    /// The buffers are made once here and serve every Run, as does the second thread, started by the first.
    explicit ChunkPipe(std::size_t chunkSize);
    ~ChunkPipe();
    ChunkPipe(const ChunkPipe&) = delete;
    ChunkPipe& operator=(const ChunkPipe&) = delete;

    std::size_t chunkSize() const { return chunkSize_; }

    /// Runs `produce` on the second thread and `consume` on this one, chunk after chunk in order, until
    /// `produce` returns 0 or either side fails; the outcome holds the first failure and its side.
    Outcome Run(const Produce& produce, const Consume& consume);

    /// The same copy on this thread alone, for a copy of about one chunk: handing it to the second thread
    /// would cost a wait on each side (under Wine each a round trip to its server) and overlap nothing.
    Outcome RunHere(const Produce& produce, const Consume& consume);

  private:
    static constexpr std::size_t kBuffers = 3;

    void Work();

    std::size_t chunkSize_;
    std::unique_ptr<std::uint8_t[]> buffers_[kBuffers];
    std::size_t sizes_[kBuffers] = {};

    // Shared with the second thread, under mutex_.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::size_t> free_;
    std::deque<std::size_t> filled_;
    const Produce* produce_ = nullptr; // set for the length of a Run
    bool isProducerDone_ = true;
    bool mustStop_ = false;
    bool isClosing_ = false;
    common::Status produceError_;
    std::thread worker_;
};

} // namespace rar
