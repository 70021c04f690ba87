// tools/rar/Rar5Encoder.h: the compressor for RAR 5.0 data (methods 1 to 5) of one file, or of the files of
// a solid stream one after the other: bytes go in as they are read, blocks come out through a sink. Memory
// depends on the method only, never on the size.
#pragma once

#include "common/Status.h"
#include "tools/rar/MatchFinder.h"
#include "tools/rar/Rar5Block.h"
#include "tools/rar/Rar5Prices.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace rar {

class Rar5Encoder {
  public:
    using Sink = std::function<common::Status(const std::uint8_t* data, std::size_t size)>;

    /// The dictionary the encoder uses for a file of `size` bytes: the smallest the format offers that
    /// covers the file, up to the method's own.
    static std::uint32_t Dictionary(unsigned method, std::uint64_t size);

    /// Stands for the size of a solid stream, which is not known ahead.
    static constexpr std::uint64_t kUnknownSize = UINT64_MAX;

    /// `method` 1 (fastest) to 5 (smallest); `size` is the file's size, or kUnknownSize for a solid stream,
    /// whose dictionary is then chosen for about `streamSize` bytes.
    Rar5Encoder(unsigned method, std::uint64_t size, Sink sink, std::uint64_t streamSize = kUnknownSize);

    common::Status Write(const std::uint8_t* data, std::size_t size);
    /// Compresses what is left of the file and sends its last blocks.
    common::Status Finish();
    /// After Finish, starts the next file of a solid stream, whose blocks go to `sink`: the window stays,
    /// so the new file may copy from the files before it.
    void NextFile(Sink sink);

  private:
    struct Settings {
        unsigned depth;
        bool isLazy;
        bool isOptimal;
        std::uint32_t nice;
        std::uint32_t dictionary;
        bool usesX86Filter;
    };
    // A choice for one position: what to emit and how many bits it saves against literals.
    struct Choice {
        Token token;
        std::uint32_t length = 0;
        int gain = 0;
    };
    // A position of the optimal parser's span: the cheapest way there found so far and the distance cache
    // it leaves.
    struct Node {
        std::uint32_t price;
        std::uint32_t from;
        std::uint32_t length;
        Token token;
        std::uint32_t cache[4];
        std::uint32_t lastLength;
        std::uint32_t cacheEntries; // entries set by this file's matches, up to 4
    };
    struct PendingFilter {
        std::uint64_t start;
        std::uint32_t length;
    };

    static Settings SettingsOf(unsigned method);
    common::Status Process(bool isFinal);
    void SlideIfFull();
    void DecideFilters(bool isFinal);
    void Parse(std::uint32_t limit);
    void ParseOptimal(std::uint32_t limit);
    /// Offers every way on from node `at`; true, with `taken` set, when one is long enough to take at once.
    bool Relax(std::uint32_t at, std::uint32_t& end, Choice& taken);
    void Offer(std::uint32_t at, std::uint32_t length, const Token& token, int price, std::uint32_t& end);
    void EmitPathTo(std::uint32_t at);
    Choice Choose(std::uint32_t position, unsigned depth);
    void Emit(const Choice& choice);
    void InsertRange(std::uint32_t from, std::uint32_t to);
    common::Status FlushBlocks(bool isFinal);

    Settings settings_;
    Sink sink_;
    std::uint32_t dictionary_;
    MatchFinder finder_;
    std::uint32_t segment_;       // the length of a filter decision
    std::uint64_t base_ = 0;      // stream offset of the buffer's first byte
    std::uint64_t fileStart_ = 0; // stream offset of the current file's first byte
    std::uint32_t fill_ = 0;
    std::uint32_t ready_ = 0; // bytes up to here are final (filters applied)
    std::uint32_t current_ = 0;
    std::uint32_t inserted_ = 0; // positions below are chained
    std::deque<PendingFilter> filters_;
    std::vector<Token> tokens_;
    std::vector<Node> nodes_;
    Rar5Prices prices_;
    bool isPriced_ = false; // the prices come from tokens of this stream
    std::uint32_t cache_[4] = {};
    std::uint32_t lastLength_ = 0;
    std::uint64_t newMatches_ = 0;
    bool hasNext_ = false; // next_ holds the choice for current_, found by the lazy look-ahead
    Choice next_;
};

} // namespace rar
