// tools/rar/Rar5Decoder.cpp: blocks are read whole, symbols decoded into a circular window that keeps the
// bytes as decoded; output leaves the window up to the first pending filter, and a filter's range leaves
// through the filter once it is complete. The window never runs further ahead of the released output than
// it can hold.
#include "tools/rar/Rar5Decoder.h"

#include "tools/rar/Rar5Symbols.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

namespace rar {

namespace {

// Output is decoded ahead in batches of this much.
constexpr std::uint64_t kBatch = std::uint64_t{1} << 18;
// A window smaller than the file must hold the longest filter and a symbol past it.
constexpr std::uint64_t kMinWrappingWindow = std::uint64_t{8} << 20;
// ReadFilter refuses a new filter once this many are queued, which bounds the memory the deque can
// take.
constexpr std::size_t kMaxPendingFilters = 8192;
// ReadFilter refuses any range shorter than this, as well as longer than filters::kMaxLength.
constexpr std::uint32_t kMinFilterLength = 4;

// Every check on the input fails through here, so each failure is InvalidData with a message
// prefix that names the compressed data.
common::Status Damaged(std::string_view what) {
    return common::Status::Error(common::ErrorCode::InvalidData,
                                 "damaged archive: compressed data " + std::string(what));
}

// Worked example: with a 4 MiB dictionary the cap is 8 MiB. A 1 MiB + 1 byte file is below it and
// gets bit_ceil = 2 MiB. A 10-byte file gets the floor of 64. A 20 MiB file gets the 8 MiB cap.
std::uint64_t WindowSize(std::uint64_t dictionary, std::uint64_t unpackedSize) {
    const std::uint64_t cap = std::max(dictionary, kMinWrappingWindow);
    // A stream as long as the cap or longer gets the cap, and positions then wrap around in it.
    if (unpackedSize >= cap)
        return cap;
    // Otherwise the whole stream fits, rounded up to a power of two so that mask_ = size - 1 maps
    // positions with a single AND.
    return std::max<std::uint64_t>(std::bit_ceil(unpackedSize), 64);
}

} // namespace

// The decoder is built before its window, so the fields the constructor sets are in place when the
// window is sized. The nothrow allocation turns an allocation failure into a Failed status instead
// of an exception.
common::Result<std::unique_ptr<Rar5Decoder>>
Rar5Decoder::Create(std::unique_ptr<InputStream> packed, std::uint64_t packedSize, std::uint64_t padding,
                    std::uint64_t dictionary, std::uint64_t unpackedSize) {
    std::unique_ptr<Rar5Decoder> decoder(
        new Rar5Decoder(std::move(packed), packedSize, padding, dictionary, unpackedSize));
    const std::uint64_t size = WindowSize(dictionary, unpackedSize);
    decoder->window_.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)]);
    if (!decoder->window_)
        return common::Status::Error(common::ErrorCode::Failed, "not enough memory for the dictionary");
    decoder->windowSize_ = static_cast<std::size_t>(size);
    // Positions count from the stream start, and ANDing with the mask gives the window offset,
    // e.g. position 70 in a 64-byte window lands at 6.
    decoder->mask_ = size - 1;
    // When true, DecodeSome limits how far decoding runs ahead and ReadFilter limits filter
    // length, since bytes can be overwritten.
    decoder->mayWrap_ = size < unpackedSize;
    return decoder;
}

common::Status Rar5Decoder::Continue(std::unique_ptr<InputStream> packed, std::uint64_t packedSize,
                                     std::uint64_t padding, std::uint64_t dictionary,
                                     std::uint64_t unpackedSize) {
    // The file before must be fully decoded and handed out, and no failure may be pending, or the
    // shared window would be out of step.
    if (!failure_.ok() || !IsFileDone())
        return Damaged("of the file before is incomplete");
    if (dictionary != dictionary_)
        return Damaged("changes the dictionary size within a solid stream");
    // Guards the sum on the next line from overflowing 64 bits.
    if (unpackedSize > UINT64_MAX - position_)
        return Damaged("holds more than the file");
    const std::uint64_t end = position_ + unpackedSize;
    // The size is taken for the whole stream so far (end), not this file alone, because positions
    // keep counting across files.
    const std::uint64_t size = WindowSize(dictionary_, end);
    if (size > windowSize_) {
        // Only a window that has not wrapped yet grows, so the bytes keep their places.
        std::unique_ptr<std::uint8_t[]> window(new (std::nothrow)
                                                   std::uint8_t[static_cast<std::size_t>(size)]);
        if (!window)
            return common::Status::Error(common::ErrorCode::Failed, "not enough memory for the dictionary");
        // Copying position_ bytes stays inside the old window: a window that grows has not
        // wrapped, so position_ is at most its size.
        std::memcpy(window.get(), window_.get(), static_cast<std::size_t>(position_));
        window_ = std::move(window);
        windowSize_ = static_cast<std::size_t>(size);
        mask_ = size - 1;
    }
    mayWrap_ = windowSize_ < end;
    packed_ = std::move(packed);
    packedLeft_ = packedSize;
    padding_ = padding;
    // Filters are reversed with offsets from fileStart_, so each file's x86 offsets start at zero.
    fileStart_ = position_;
    fileEnd_ = end;
    // Only block state is reset. hasTables_, the Huffman decoders, cache_ and lastLength_ carry
    // over, so the next file's first block may omit its tables.
    isInBlock_ = false;
    isLastBlock_ = false;
    isDone_ = false;
    return common::Status::Ok();
}

// A failure is stored and returned by every later call, even with size 0.
common::Result<std::size_t> Rar5Decoder::Read(void* buffer, std::size_t size) {
    if (!failure_.ok())
        return failure_;
    auto given = Produce(static_cast<std::uint8_t*>(buffer), size);
    if (!given.ok())
        failure_ = given.status();
    return given;
}

// Hands out what is releasable first. It decodes more only when nothing can be released, and
// returns 0 only when the file is done and fully released.
common::Result<std::size_t> Rar5Decoder::Produce(std::uint8_t* buffer, std::size_t size) {
    if (size == 0)
        return std::size_t{0};
    for (;;) {
        if (Releasable() > 0)
            return Release(buffer, size);
        if (isDone_)
            return std::size_t{0};
        common::Status status = DecodeSome();
        if (!status.ok())
            return status;
    }
}

// Worked example: a filter at 100 of length 50, position_ 120, released_ 80 gives min(120,100) -
// 80 = 20 bytes before the filter. With released_ at 100, it gives 0 until position_ reaches 150,
// then all 50.
std::uint64_t Rar5Decoder::Releasable() const {
    if (filters_.empty())
        return position_ - released_;
    const Filter& first = filters_.front();
    if (released_ < first.start)
        return std::min(position_, first.start) - released_;
    return position_ >= first.End() ? first.End() - released_ : 0;
}

// Splits at the end of the window. With a 64-byte window, from 60 and size 10, it copies 4 bytes
// at offset 60, then 6 at offset 0.
void Rar5Decoder::CopyOutOfWindow(std::uint64_t from, std::uint8_t* target, std::size_t size) const {
    while (size > 0) {
        const auto at = static_cast<std::size_t>(from & mask_);
        const std::size_t take = std::min(size, windowSize_ - at);
        std::memcpy(target, window_.get() + at, take);
        target += take;
        from += take;
        size -= take;
    }
}

std::size_t Rar5Decoder::Release(std::uint8_t* target, std::size_t size) {
    const auto take = static_cast<std::size_t>(std::min<std::uint64_t>(size, Releasable()));
    // Bytes before the first filter, or with no filter pending, leave the window as decoded.
    if (filters_.empty() || released_ < filters_.front().start) {
        CopyOutOfWindow(released_, target, take);
        released_ += take;
        return take;
    }
    const Filter& filter = filters_.front();
    // The whole range is reversed once, on its first release. Later calls copy slices of filtered_
    // and skip the transform.
    if (!isFilterApplied_) {
        std::vector<std::uint8_t> decoded(filter.length);
        CopyOutOfWindow(filter.start, decoded.data(), decoded.size());
        filtered_.resize(filter.length);
        filters::Reverse(filter.type, filter.channels, decoded.data(), filtered_.data(), filter.length,
                         filter.start - fileStart_);
        isFilterApplied_ = true;
    }
    std::memcpy(target, filtered_.data() + (released_ - filter.start), take);
    released_ += take;
    // Once the last filtered byte is out, the next filter in the queue becomes front and is
    // transformed fresh on its first release.
    if (released_ == filter.End()) {
        filters_.pop_front();
        isFilterApplied_ = false;
    }
    return take;
}

// Decodes until a batch (kBatch) is releasable or the stream is done, so each Produce call does
// not decode a single symbol.
common::Status Rar5Decoder::DecodeSome() {
    while (!isDone_ && Releasable() < kBatch) {
        // In a wrapping window, undelivered bytes plus one longest match must fit, or Copy would
        // overwrite bytes not yet handed out. If some bytes can be released, the caller drains
        // them first. If none can, a pending filter is holding the window full.
        if (mayWrap_ && position_ - released_ + symbols::kMaxMatch > windowSize_) {
            if (Releasable() > 0)
                return common::Status::Ok();
            return Damaged("holds a filter longer than the window");
        }
        // The state machine: symbols while inside a block. After the block flagged last ends, the
        // stream is finished. Otherwise the next block header is read.
        common::Status status = isInBlock_     ? DecodeSymbol()
                                : isLastBlock_ ? FinishStream()
                                               : ReadBlockHeader();
        if (!status.ok())
            return status;
    }
    return common::Status::Ok();
}

common::Status Rar5Decoder::FinishStream() {
    // Unread packed bytes are allowed only up to the padding, and the output must reach exactly
    // fileEnd_.
    if (packedLeft_ > padding_)
        return Damaged("goes on after its last block");
    if (position_ != fileEnd_)
        return Damaged("ends before the end of the file");
    isDone_ = true;
    return common::Status::Ok();
}

common::Status Rar5Decoder::ReadPacked(std::uint8_t* target, std::size_t size) {
    // The budget is charged before reading, so a header that claims more than the data area fails
    // before any read.
    if (size > packedLeft_)
        return Damaged("runs past its data area");
    packedLeft_ -= size;
    while (size > 0) {
        auto got = packed_->Read(target, size);
        if (!got.ok())
            return got.status();
        // A read of 0 bytes means the input ended early.
        if (got.value() == 0)
            return Damaged("runs past its data area");
        target += got.value();
        size -= got.value();
    }
    return common::Status::Ok();
}

// The header is a flags byte, a check byte, and 1 to 3 little-endian size bytes. The block body
// follows it.
common::Status Rar5Decoder::ReadBlockHeader() {
    std::uint8_t head[5] = {};
    common::Status status = ReadPacked(head, 2);
    if (!status.ok())
        return status;
    const std::uint8_t flags = head[0];
    // Bits 3 to 5 of the flags give the number of size bytes minus one. Values that would need a
    // fourth byte are refused.
    const unsigned sizeBytes = ((flags >> 3) & 7) + 1;
    if (sizeBytes > 3)
        return Damaged("has a bad block header");
    status = ReadPacked(head + 2, sizeBytes);
    if (!status.ok())
        return status;
    // The check byte must equal the XOR of a fixed seed, the flags and every size byte.
    std::uint8_t check = 0x5A ^ flags;
    std::size_t size = 0;
    for (unsigned i = 0; i < sizeBytes; ++i) {
        check ^= head[2 + i];
        // Little-endian: size bytes 0x34 0x12 give a size of 0x1234.
        size |= std::size_t{head[2 + i]} << (8 * i);
    }
    if (check != head[1] || size == 0)
        return Damaged("has a bad block header");
    // block_ gets BitReader::kPadding zeroed bytes past the data.
    block_.assign(size + BitReader::kPadding, 0);
    status = ReadPacked(block_.data(), size);
    if (!status.ok())
        return status;
    // Only (flags & 7) + 1 bits of the last byte count. Worked example: size 10 with flags & 7 = 2
    // gives 9 * 8 + 3 = 75 bits.
    bits_ = BitReader(block_.data(), (size - 1) * 8 + (flags & 7) + 1);
    isInBlock_ = true;
    // Bit 6 of the flags marks the last block; bit 7 means tables follow.
    isLastBlock_ = (flags & 0x40) != 0;
    if ((flags & 0x80) != 0)
        return ReadTables();
    // A block without tables reuses the last tables built, so one must already exist.
    if (!hasTables_)
        return Damaged("has a block without tables");
    return common::Status::Ok();
}

common::Status Rar5Decoder::ReadTables() {
    // hasTables_ stays false until all four decoders are built, so a later tableless block cannot
    // use a half-built set.
    hasTables_ = false;
    std::uint8_t bitLengths[symbols::kBitLengthCount] = {};
    // First stage: 4-bit lengths of the bit-length alphabet. A 15 is an escape: a following 0
    // means a literal 15, and n > 0 means n + 2 zero lengths. For example, 15 then 3 gives five
    // zeros, clipped at the alphabet's end.
    for (unsigned i = 0; i < symbols::kBitLengthCount;) {
        const std::uint32_t value = bits_.Read(4);
        if (value != 15) {
            bitLengths[i++] = static_cast<std::uint8_t>(value);
            continue;
        }
        const std::uint32_t zeros = bits_.Read(4);
        if (zeros == 0) {
            bitLengths[i++] = 15;
            continue;
        }
        for (std::uint32_t n = 0; n < zeros + 2 && i < symbols::kBitLengthCount; ++n)
            bitLengths[i++] = 0;
    }
    huffman::Decoder bitLength;
    if (!bits_.IsValid() || !bitLength.Build(bitLengths, symbols::kBitLengthCount))
        return Damaged("has a bad table");

    std::uint8_t lengths[symbols::kTablesCount] = {};
    // Second stage: symbols 0 to 15 are lengths. 16 and 17 repeat the previous length; 18 and 19
    // write zeros. 16 and 18 count 3 plus 3 bits (3 to 10); 17 and 19 count 11 plus 7 bits (11 to
    // 138).
    for (unsigned i = 0; i < symbols::kTablesCount;) {
        const int symbol = bitLength.Decode(bits_);
        if (symbol < 0 || !bits_.IsValid())
            return Damaged("has a bad table");
        if (symbol < 16) {
            lengths[i++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        // A repeat of the previous length needs a previous length.
        if (symbol < 18 && i == 0)
            return Damaged("has a bad table");
        const bool isShort = symbol == 16 || symbol == 18;
        const std::uint32_t count = isShort ? 3 + bits_.Read(3) : 11 + bits_.Read(7);
        const std::uint8_t value = symbol < 18 ? lengths[i - 1] : 0;
        if (!bits_.IsValid())
            return Damaged("has a bad table");
        for (std::uint32_t n = 0; n < count && i < symbols::kTablesCount; ++n)
            lengths[i++] = value;
    }
    // One array of lengths is split across the four alphabets in this order: main, distance, low
    // distance, length.
    const std::uint8_t* at = lengths;
    if (!main_.Build(at, symbols::kMainCount) ||
        !distance_.Build(at += symbols::kMainCount, symbols::kDistanceCount) ||
        !lowDistance_.Build(at += symbols::kDistanceCount, symbols::kLowDistanceCount) ||
        !length_.Build(at += symbols::kLowDistanceCount, symbols::kLengthCount))
        return Damaged("has a bad table");
    hasTables_ = true;
    return common::Status::Ok();
}

common::Status Rar5Decoder::DecodeSymbol() {
    // The end of the block's bits ends the block; the next DecodeSome step reads a header or
    // finishes the stream.
    if (bits_.IsAtEnd()) {
        isInBlock_ = false;
        return common::Status::Ok();
    }
    const int symbol = main_.Decode(bits_);
    if (symbol < 0)
        return Damaged("holds a bad code");
    if (symbol < 256) {
        // A literal past fileEnd_ is refused, just as Copy refuses a match past it.
        if (!bits_.IsValid() || position_ == fileEnd_)
            return Damaged("holds more than the file");
        window_[static_cast<std::size_t>(position_++ & mask_)] = static_cast<std::uint8_t>(symbol);
        return common::Status::Ok();
    }
    if (symbol == symbols::kFilter)
        return ReadFilter();
    if (symbol == symbols::kRepeat) {
        if (!bits_.IsValid())
            return Damaged("holds a bad code");
        // lastLength_ of 0 means no match has set it, and the symbol then copies nothing.
        return lastLength_ == 0 ? common::Status::Ok() : Copy(cache_[0], lastLength_);
    }
    // Main symbols from kCacheFirst up to kMatchFirst pick a cache entry, which moves to the
    // front. Entry 2 of [a,b,c,d] gives [c,a,b,d].
    if (symbol < static_cast<int>(symbols::kMatchFirst)) {
        const unsigned entry = static_cast<unsigned>(symbol) - symbols::kCacheFirst;
        const std::uint64_t distance = cache_[entry];
        std::copy_backward(cache_, cache_ + entry, cache_ + entry + 1);
        cache_[0] = distance;
        const int slot = length_.Decode(bits_);
        if (slot < 0)
            return Damaged("holds a bad code");
        const std::uint32_t length =
            symbols::LengthBase(static_cast<unsigned>(slot)) + bits_.Read(symbols::LengthExtraBits(slot));
        if (!bits_.IsValid())
            return Damaged("holds a bad code");
        lastLength_ = length;
        return Copy(distance, length);
    }
    // A new match: the main symbol gives the length slot, the distance table gives the distance
    // slot. With 4 or more extra bits, the raw bits form the high part above four low bits, which
    // the low-distance table codes.
    const unsigned lengthSlot = static_cast<unsigned>(symbol) - symbols::kMatchFirst;
    std::uint32_t length = symbols::LengthBase(lengthSlot) + bits_.Read(symbols::LengthExtraBits(lengthSlot));
    const int distanceSlot = distance_.Decode(bits_);
    if (distanceSlot < 0)
        return Damaged("holds a bad code");
    const unsigned extraBits = symbols::DistanceExtraBits(static_cast<unsigned>(distanceSlot));
    std::uint64_t distance = symbols::DistanceBase(static_cast<unsigned>(distanceSlot));
    if (extraBits < 4) {
        distance += bits_.Read(extraBits);
    } else {
        distance += std::uint64_t{bits_.ReadLong(extraBits - 4)} << 4;
        const int low = lowDistance_.Decode(bits_);
        if (low < 0)
            return Damaged("holds a bad code");
        distance += static_cast<unsigned>(low);
    }
    if (!bits_.IsValid())
        return Damaged("holds a bad code");
    // The coded length is raised by the bonus LengthBonus gives for this distance; the encoder
    // subtracts the same bonus before coding.
    length += symbols::LengthBonus(distance);
    // The new distance enters at the front and the oldest of the four drops out.
    std::copy_backward(cache_, cache_ + 3, cache_ + 4);
    cache_[0] = distance;
    lastLength_ = length;
    return Copy(distance, length);
}

// Two fields, each 1 to 4 little-endian bytes with the count in 2 bits: the start, as an offset
// from the current position, and the length. Then 3 bits of type, plus 5 bits of channels minus
// one for Delta (1 to 32).
common::Status Rar5Decoder::ReadFilter() {
    std::uint64_t fields[2] = {};
    for (std::uint64_t& field : fields) {
        const unsigned bytes = bits_.Read(2) + 1;
        for (unsigned i = 0; i < bytes; ++i)
            field |= std::uint64_t{bits_.Read(8)} << (8 * i);
    }
    const std::uint32_t type = bits_.Read(3);
    const unsigned channels =
        type == static_cast<std::uint32_t>(filters::Type::Delta) ? bits_.Read(5) + 1 : 1;
    if (!bits_.IsValid())
        return Damaged("holds a bad filter");
    const std::uint64_t start = position_ + fields[0];
    const std::uint64_t length = fields[1];
    // Refused: an unknown type, a length outside the bounds, a range past the file's end, a range
    // starting before the previous pending filter ends, too many pending filters, or, when
    // wrapping, more than half the window, so the guard in DecodeSome leaves room.
    if (type > static_cast<std::uint32_t>(filters::Type::Arm) || length < kMinFilterLength ||
        length > filters::kMaxLength || start > fileEnd_ || length > fileEnd_ - start ||
        (!filters_.empty() && start < filters_.back().End()) || filters_.size() >= kMaxPendingFilters ||
        (mayWrap_ && length > windowSize_ / 2))
        return Damaged("holds a bad filter");
    filters_.push_back(
        {start, static_cast<std::uint32_t>(length), static_cast<filters::Type>(type), channels});
    return common::Status::Ok();
}

common::Status Rar5Decoder::Copy(std::uint64_t distance, std::uint32_t length) {
    // The distance must be nonzero and reach neither past the dictionary nor before the stream
    // start.
    if (distance == 0 || distance > dictionary_ || distance > position_)
        return Damaged("refers to data before the stream");
    if (length > fileEnd_ - position_)
        return Damaged("holds more than the file");
    std::uint8_t* window = window_.get();
    std::size_t to = static_cast<std::size_t>(position_ & mask_);
    std::size_t from = static_cast<std::size_t>((position_ - distance) & mask_);
    position_ += length;
    // Fast path when neither the source nor the target crosses the window's end. Worked example:
    // distance 3 gives step (8 + 2) / 3 * 3 = 9, so nine bytes go one by one, then 8-byte copies
    // from 9 back repeat the same 3-byte pattern.
    if (to + length <= windowSize_ && from + length <= windowSize_) {
        // Steps of 8 bytes, inlined: a library call for each short match cost more than the copy. Each step
        // reads only bytes already written when it reads from at least 8 bytes back; a shorter distance (a
        // run of one byte, a repeated pair) repeats with a period of a multiple of it that is 8 or more, and
        // the bytes of the first period go one by one.
        const auto step =
            static_cast<std::uint32_t>(distance >= 8 ? 0 : (8 + distance - 1) / distance * distance);
        std::uint32_t i = 0;
        for (; i < step && i < length; ++i)
            window[to + i] = window[from + i];
        // Unsigned, so that to - step wraps back once i is added (i >= step by then).
        const std::size_t source = step == 0 ? from : to - step;
        for (; i + 8 <= length; i += 8)
            std::memcpy(window + to + i, window + source + i, 8);
        for (; i < length; ++i)
            window[to + i] = window[from + i];
        return common::Status::Ok();
    }
    // Slow path: a range crosses the window's end, so each index wraps with the mask byte by byte.
    const auto mask = static_cast<std::size_t>(mask_);
    for (std::uint32_t i = 0; i < length; ++i) {
        window[to] = window[from];
        to = (to + 1) & mask;
        from = (from + 1) & mask;
    }
    return common::Status::Ok();
}

} // namespace rar
