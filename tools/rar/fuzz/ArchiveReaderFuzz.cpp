// tools/rar/fuzz/ArchiveReaderFuzz.cpp: the RAR reader on arbitrary bytes: open, walk every header and read
// every entry to its end. No password, so that inputs cost no key derivation; the parsing of encrypted
// headers and records is reached all the same.
#include "tools/rar/ArchiveReader.h"

#include <cstring>
#include <string>

namespace {

class BytesFile final : public rar::InputFile {
  public:
    BytesFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    common::Result<std::size_t> Read(void* buffer, std::size_t size) override {
        const std::size_t take = std::min(size, size_ - std::min(position_, size_));
        if (take > 0)
            std::memcpy(buffer, data_ + position_, take);
        position_ += take;
        return take;
    }
    common::Status Seek(std::uint64_t offset) override {
        position_ = static_cast<std::size_t>(std::min<std::uint64_t>(offset, size_));
        return common::Status::Ok();
    }
    common::Result<std::uint64_t> Size() override { return static_cast<std::uint64_t>(size_); }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BytesFile file(data, size);
    rar::KeyCache keys{""};
    auto reader = rar::ArchiveReader::Open(file, keys);
    if (!reader.ok())
        return 0;
    char buffer[4096];
    for (;;) {
        auto next = reader.value()->Next();
        if (!next.ok() || !next.value())
            return 0;
        auto stream = reader.value()->OpenEntry(*next.value());
        if (!stream.ok())
            continue;
        for (;;) {
            auto got = stream.value()->Read(buffer, sizeof buffer);
            if (!got.ok() || got.value() == 0)
                break;
        }
    }
}
