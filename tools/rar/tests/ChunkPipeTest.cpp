// tools/rar/tests/ChunkPipeTest.cpp: the copy loop, on two threads or on one, keeps the order of the
// chunks, reports the first failure of either side with its side, stops the producer when the consumer
// fails, and can be run again and again, both ways in turn, on its one second thread.
#include "tools/rar/ChunkPipe.h"

#include <gtest/gtest.h>

#include <string>

namespace rar {
namespace {

constexpr std::size_t kChunk = 64;

// Produces `chunks` chunks whose bytes carry their number, failing at chunk `failAt` if set.
ChunkPipe::Produce Numbered(int chunks, int& produced, int failAt = -1) {
    return [chunks, failAt, &produced](std::uint8_t* buffer) -> common::Result<std::size_t> {
        if (produced == failAt)
            return common::Status::Error(common::ErrorCode::Io, "read failed");
        if (produced == chunks)
            return std::size_t{0};
        const std::size_t size = 1 + static_cast<std::size_t>(produced) % kChunk;
        std::fill(buffer, buffer + size, static_cast<std::uint8_t>(produced));
        ++produced;
        return size;
    };
}

// Runs the copy on two threads or on this one, as the test's parameter says.
class ChunkPipeBothWays : public testing::TestWithParam<bool> {
  protected:
    ChunkPipe::Outcome Copy(const ChunkPipe::Produce& produce, const ChunkPipe::Consume& consume) {
        return GetParam() ? pipe_.RunHere(produce, consume) : pipe_.Run(produce, consume);
    }
    ChunkPipe pipe_{kChunk};
};

TEST_P(ChunkPipeBothWays, DeliversEveryChunkInOrderAndRunsAgain) {
    for (int chunks : {0, 1, 2, 3, 500}) {
        int produced = 0;
        std::string seen;
        const ChunkPipe::Outcome outcome =
            Copy(Numbered(chunks, produced), [&](const std::uint8_t* data, std::size_t size) {
                seen.append(reinterpret_cast<const char*>(data), size);
                return common::Status::Ok();
            });
        EXPECT_TRUE(outcome.status.ok());
        EXPECT_EQ(outcome.failed, ChunkPipe::Side::None);
        std::string expected;
        for (int i = 0; i < chunks; ++i)
            expected.append(1 + static_cast<std::size_t>(i) % kChunk, static_cast<char>(i));
        EXPECT_EQ(seen, expected) << chunks << " chunks";
    }
}

TEST_P(ChunkPipeBothWays, ReportsAProducerFailureAfterWhatCameBefore) {
    int produced = 0;
    int consumed = 0;
    const ChunkPipe::Outcome outcome =
        Copy(Numbered(100, produced, 7), [&](const std::uint8_t*, std::size_t) {
            ++consumed;
            return common::Status::Ok();
        });
    EXPECT_EQ(outcome.failed, ChunkPipe::Side::Producer);
    EXPECT_EQ(outcome.status.code(), common::ErrorCode::Io);
    EXPECT_EQ(consumed, 7);
}

TEST_P(ChunkPipeBothWays, AConsumerFailureStopsTheProducer) {
    int produced = 0;
    int consumed = 0;
    const ChunkPipe::Outcome outcome =
        Copy(Numbered(100000, produced), [&](const std::uint8_t*, std::size_t) {
            return ++consumed == 3 ? common::Status::Error(common::ErrorCode::Io, "disk full")
                                   : common::Status::Ok();
        });
    EXPECT_EQ(outcome.failed, ChunkPipe::Side::Consumer);
    EXPECT_EQ(outcome.status.message(), "disk full");
    EXPECT_LT(produced, 10); // three buffers: the producer runs at most a few chunks ahead
    // The pipe still works afterwards, either way.
    for (bool here : {false, true}) {
        produced = 0;
        const ChunkPipe::Produce five = Numbered(5, produced);
        const ChunkPipe::Consume any = [](const std::uint8_t*, std::size_t) { return common::Status::Ok(); };
        EXPECT_TRUE((here ? pipe_.RunHere(five, any) : pipe_.Run(five, any)).status.ok());
        EXPECT_EQ(produced, 5);
    }
}

INSTANTIATE_TEST_SUITE_P(ChunkPipe, ChunkPipeBothWays, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "OnThisThread" : "OnTwoThreads";
                         });

} // namespace
} // namespace rar
