// tools/rar/TempFile.cpp: random names, with a few tries in case one is taken.
#include "tools/rar/TempFile.h"

#include "platform/Crypto.h"

#include <array>
#include <cstdint>

namespace rar {

static constexpr int kTries = 8;

// Each try turns 4 random bytes into 8 lowercase hex digits, high nibble first; the bytes 3a 07 ff
// 10 give "~rar3a07ff10.tmp".
common::Result<TempFile> CreateTempFile(Storage& storage, std::string_view folder) {
    common::Status lastError;
    for (int i = 0; i < kTries; ++i) {
        std::array<std::uint8_t, 4> random{};
        common::Status status = platform::crypto::RandomBytes(random);
        if (!status.ok())
            return status;
        static constexpr char kDigits[] = "0123456789abcdef";
        std::string name = "~rar";
        for (std::uint8_t b : random) {
            name += kDigits[b >> 4];
            name += kDigits[b & 15];
        }
        name += ".tmp";
        TempFile temp{storage.Join(folder, name), nullptr};
        auto created = storage.CreateNew(temp.path);
        if (created.ok()) {
            temp.file = std::move(created.value());
            return temp;
        }
        lastError = created.status();
        // Only a name collision leads to another try. Any other error ends the loop at once, and
        // after 8 collisions the last AlreadyExists is returned.
        if (lastError.code() != common::ErrorCode::AlreadyExists)
            break;
    }
    return lastError;
}

// The path is removed even when no file is open, and errors from Close and Remove are ignored.
void DiscardTempFile(Storage& storage, TempFile& temp) {
    if (temp.file) {
        (void)temp.file->Close();
        temp.file.reset();
    }
    (void)storage.Remove(temp.path);
}

} // namespace rar
