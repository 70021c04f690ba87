// tools/rar/fuzz/Rar5DecoderFuzz.cpp: the decompressor on arbitrary streams. The first byte picks the
// dictionary (128 KiB to 1 MiB), the next three the unpacked size; the rest is the compressed data.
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    const std::uint64_t dictionary = (std::uint64_t{128} << 10) << (data[0] & 3);
    const std::uint64_t unpackedSize =
        data[1] | (std::uint64_t{data[2]} << 8) | (static_cast<std::uint64_t>(data[3] & 0x0F) << 16);
    auto decoder = rar::Rar5Decoder::Create(std::make_unique<BytesStream>(data + 4, size - 4), size - 4, 0,
                                            dictionary, unpackedSize);
    if (!decoder.ok())
        return 0;
    std::uint8_t buffer[65536];
    for (;;) {
        auto got = decoder.value()->Read(buffer, sizeof buffer);
        if (!got.ok() || got.value() == 0)
            return 0;
    }
}
