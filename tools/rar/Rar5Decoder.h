// tools/rar/Rar5Decoder.h: the decompressor of RAR 5.0 data (methods 1 to 5) as a stream of the file's
// bytes, or of the files of one solid stream one after the other. Every field of the input is checked, so
// damaged or hostile data ends in InvalidData and never reads or writes outside the decoder's buffers;
// memory is the window and one block, whatever the size.
#pragma once

#include "common/Status.h"
#include "tools/rar/BitStream.h"
#include "tools/rar/HuffmanCode.h"
#include "tools/rar/Rar5Filters.h"
#include "tools/rar/Streams.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace rar {

class Rar5Decoder : public InputStream {
  public:
    /// Dictionaries above this are refused rather than allocated.
    static constexpr std::uint64_t kMaxDictionary = std::uint64_t{1} << 30;

    /// `packed` yields the data area (decrypted), `packedSize` bytes; `padding` is how many bytes after the
    /// last block may be left unread (AES padding). The stream must decode to exactly `unpackedSize` bytes.
    /// Fails when the window cannot be had.
    static common::Result<std::unique_ptr<Rar5Decoder>>
    Create(std::unique_ptr<InputStream> packed, std::uint64_t packedSize, std::uint64_t padding,
           std::uint64_t dictionary, std::uint64_t unpackedSize);

    /// Goes on with the next file of a solid stream, keeping the window, the tables and the distance cache
    /// of the files before. The file before must have been read to its end; the dictionary must not change.
    common::Status Continue(std::unique_ptr<InputStream> packed, std::uint64_t packedSize,
                            std::uint64_t padding, std::uint64_t dictionary, std::uint64_t unpackedSize);

    /// The current file has been decoded and handed out to its last byte.
    bool IsFileDone() const { return isDone_ && released_ == position_; }

    /// Fails with InvalidData for damaged data, also when the stream ends where the sizes say it must not.
    /// A failure sticks: every later call returns it.
    common::Result<std::size_t> Read(void* buffer, std::size_t size) override;

  private:
    Rar5Decoder(std::unique_ptr<InputStream> packed, std::uint64_t packedSize, std::uint64_t padding,
                std::uint64_t dictionary, std::uint64_t unpackedSize)
        : packed_(std::move(packed)), packedLeft_(packedSize), padding_(padding), dictionary_(dictionary),
          fileEnd_(unpackedSize) {}

    struct Filter {
        std::uint64_t start;
        std::uint32_t length;
        filters::Type type;
        unsigned channels;
        std::uint64_t End() const { return start + length; }
    };

    common::Result<std::size_t> Produce(std::uint8_t* buffer, std::size_t size);
    common::Status DecodeSome();
    common::Status DecodeSymbol();
    common::Status ReadBlockHeader();
    common::Status ReadTables();
    common::Status ReadFilter();
    common::Status Copy(std::uint64_t distance, std::uint32_t length);
    common::Status ReadPacked(std::uint8_t* target, std::size_t size);
    common::Status FinishStream();
    /// Bytes from released_ on that may be handed out now.
    std::uint64_t Releasable() const;
    std::size_t Release(std::uint8_t* target, std::size_t size);
    void CopyOutOfWindow(std::uint64_t from, std::uint8_t* target, std::size_t size) const;

    std::unique_ptr<InputStream> packed_;
    std::uint64_t packedLeft_;
    std::uint64_t padding_;
    std::uint64_t dictionary_;
    std::uint64_t fileStart_ = 0; // where the current file begins in the stream
    std::uint64_t fileEnd_;

    std::unique_ptr<std::uint8_t[]> window_;
    std::size_t windowSize_ = 0;
    std::uint64_t mask_ = 0;
    bool mayWrap_ = false;       // the window is smaller than the stream
    std::uint64_t position_ = 0; // bytes decoded, counted from the start of the stream
    std::uint64_t released_ = 0;

    std::vector<std::uint8_t> block_;
    BitReader bits_{nullptr, 0};
    bool isInBlock_ = false;
    bool isLastBlock_ = false;
    bool hasTables_ = false;
    bool isDone_ = false;
    huffman::Decoder main_, distance_, lowDistance_, length_;

    std::uint64_t cache_[4] = {};
    std::uint32_t lastLength_ = 0;

    std::deque<Filter> filters_;
    std::vector<std::uint8_t> filtered_; // the first filter's output, once its range is complete
    bool isFilterApplied_ = false;
    common::Status failure_;
};

} // namespace rar
