// tools/rar/ChunkPipe.cpp: three buffers passed between the threads under one mutex. The second thread
// lives as long as the pipe, so that an archive of many small files does not start a thread for each.
#include "tools/rar/ChunkPipe.h"

namespace rar {

// Each of the kBuffers buffers is allocated once at chunkSize bytes; every Run and RunHere reuses
// them, so a produce callback must never write more than chunkSize bytes.
ChunkPipe::ChunkPipe(std::size_t chunkSize) : chunkSize_(chunkSize) {
    for (std::unique_ptr<std::uint8_t[]>& buffer : buffers_)
        buffer.reset(new std::uint8_t[chunkSize]);
}

ChunkPipe::~ChunkPipe() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so that Work's wait predicate sees it; Work then returns at its next
        // check, even while no Run is active.
        isClosing_ = true;
        changed_.notify_all();
    }
    // The worker exists only once Run has been called, so a pipe that only used RunHere has
    // nothing to join.
    if (worker_.joinable())
        worker_.join();
}

void ChunkPipe::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] {
            // The worker sleeps between Runs (produce_ is null) and after it has finished a Run;
            // it wakes for a stop request or a free buffer.
            return isClosing_ || (produce_ != nullptr && !isProducerDone_ && (mustStop_ || !free_.empty()));
        });
        if (isClosing_)
            return;
        if (mustStop_) {
            // When the consumer has failed, the worker produces nothing more and only marks itself
            // done, which releases Run's final wait.
            isProducerDone_ = true;
            changed_.notify_all();
            continue;
        }
        const std::size_t slot = free_.front();
        free_.pop_front();
        const Produce& produce = *produce_;
        // The slot is in neither queue now, so the worker alone owns that buffer while produce
        // runs unlocked and the consumer drains the other filled slots.
        lock.unlock();
        common::Result<std::size_t> got = produce(buffers_[slot].get());
        lock.lock();
        // A zero-byte chunk or an error ends production; the error waits in produceError_ until
        // Run reports it.
        if (!got.ok() || got.value() == 0) {
            if (!got.ok())
                produceError_ = got.status();
            isProducerDone_ = true;
        } else {
            sizes_[slot] = got.value();
            filled_.push_back(slot);
        }
        changed_.notify_all();
    }
}

ChunkPipe::Outcome ChunkPipe::Run(const Produce& produce, const Consume& consume) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Each Run starts with all three slots free, so the producer can run up to three chunks ahead
    // before it waits.
    free_.clear();
    filled_.clear();
    for (std::size_t i = 0; i < kBuffers; ++i)
        free_.push_back(i);
    produce_ = &produce;
    isProducerDone_ = false;
    mustStop_ = false;
    produceError_ = common::Status::Ok();
    // The thread is started only on the first Run and then lives until the destructor.
    if (!worker_.joinable())
        worker_ = std::thread(&ChunkPipe::Work, this);
    changed_.notify_all();

    Outcome outcome;
    for (;;) {
        // Filled chunks are still drained after the producer is done; the loop ends only once none
        // are left.
        changed_.wait(lock, [&] { return !filled_.empty() || isProducerDone_; });
        if (filled_.empty())
            break;
        const std::size_t slot = filled_.front();
        filled_.pop_front();
        lock.unlock();
        common::Status status = consume(buffers_[slot].get(), sizes_[slot]);
        lock.lock();
        if (!status.ok()) {
            outcome = Outcome{status, Side::Consumer};
            mustStop_ = true;
            changed_.notify_all();
            break;
        }
        free_.push_back(slot);
        changed_.notify_all();
    }
    // The second thread finishes the chunk it is on before the next Run may reuse the buffers.
    changed_.wait(lock, [&] { return isProducerDone_; });
    produce_ = nullptr;
    // A consumer failure wins: the producer's error is reported only when consuming went well.
    if (outcome.failed == Side::None && !produceError_.ok())
        outcome = Outcome{produceError_, Side::Producer};
    return outcome;
}

ChunkPipe::Outcome ChunkPipe::RunHere(const Produce& produce, const Consume& consume) {
    for (;;) {
        // Only buffer 0 and no shared state are used, so no lock is taken.
        common::Result<std::size_t> got = produce(buffers_[0].get());
        if (!got.ok())
            return Outcome{got.status(), Side::Producer};
        if (got.value() == 0)
            return Outcome{};
        common::Status status = consume(buffers_[0].get(), got.value());
        if (!status.ok())
            return Outcome{status, Side::Consumer};
    }
}

} // namespace rar
