// tools/rar/fuzz/Rar5DecoderFuzz.cpp: the decompressor on arbitrary streams. The first byte picks the
// dictionary (128 KiB to 1 MiB), the next three the unpacked size; the rest is the compressed data. With
// bit 7 of the first byte set, the rest is a solid stream instead: files one after the other, each as its
// unpacked size (3 bytes), its compressed size (2 bytes) and its compressed data.
#include "tools/rar/Rar5Decoder.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

class BytesStream final : public rar::InputStream {
  public:
    BytesStream(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    common::Result<std::size_t> Read(void* buffer, std::size_t size) override {
        const std::size_t take = std::min(size, size_ - position_);
        if (take > 0)
            std::memcpy(buffer, data_ + position_, take);
        position_ += take;
        return take;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

void ReadToEnd(rar::Rar5Decoder& decoder) {
    std::uint8_t buffer[65536];
    for (;;) {
        auto got = decoder.Read(buffer, sizeof buffer);
        if (!got.ok() || got.value() == 0)
            return;
    }
}

std::uint64_t UnpackedSize(const std::uint8_t* bytes) {
    return bytes[0] | (std::uint64_t{bytes[1]} << 8) | (static_cast<std::uint64_t>(bytes[2] & 0x0F) << 16);
}

void DecodeSolid(const std::uint8_t* data, std::size_t size, std::uint64_t dictionary) {
    std::unique_ptr<rar::Rar5Decoder> decoder;
    for (int file = 0; file < 16 && size >= 5; ++file) {
        const std::uint64_t unpackedSize = UnpackedSize(data);
        const std::size_t packedSize = std::min<std::size_t>(data[3] | (std::size_t{data[4]} << 8), size - 5);
        auto packed = std::make_unique<BytesStream>(data + 5, packedSize);
        data += 5 + packedSize;
        size -= 5 + packedSize;
        if (!decoder) {
            auto created =
                rar::Rar5Decoder::Create(std::move(packed), packedSize, 0, dictionary, unpackedSize);
            if (!created.ok())
                return;
            decoder = std::move(created.value());
        } else if (!decoder->Continue(std::move(packed), packedSize, 0, dictionary, unpackedSize).ok()) {
            return;
        }
        ReadToEnd(*decoder);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    const std::uint64_t dictionary = (std::uint64_t{128} << 10) << (data[0] & 3);
    if ((data[0] & 0x80) != 0) {
        DecodeSolid(data + 1, size - 1, dictionary);
        return 0;
    }
    auto decoder = rar::Rar5Decoder::Create(std::make_unique<BytesStream>(data + 4, size - 4), size - 4, 0,
                                            dictionary, UnpackedSize(data + 1));
    if (decoder.ok())
        ReadToEnd(*decoder.value());
    return 0;
}
