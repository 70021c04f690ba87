// tools/rar/Rar5Keys.h: the keys RAR 5.0 derives from a password (AES key, MAC key, password check value)
// with PBKDF2-HMAC-SHA256, kept per salt so that an archive that shares one salt costs one derivation.
#pragma once

#include "common/Status.h"
#include "platform/Crypto.h"
#include "tools/rar/Rar5Format.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rar {

enum class PasswordCheck {
    Matches,
    Wrong,
    Unusable, // the stored value is damaged (its own checksum fails): rely on the CRCs instead
};

class KeyCache {
  public:
    /// The password as UTF-8; empty for none.
    explicit KeyCache(std::string password);
    ~KeyCache();
    KeyCache(const KeyCache&) = delete;
    KeyCache& operator=(const KeyCache&) = delete;

    bool HasPassword() const { return !password_.empty(); }

    common::Result<platform::crypto::Aes256Key> AesKey(const format::Salt& salt, std::uint8_t kdfCount);
    /// The 12 bytes stored to check the password: 8 folded bytes and 4 bytes of their SHA-256.
    common::Result<format::CheckValue> CheckValue(const format::Salt& salt, std::uint8_t kdfCount);
    common::Result<PasswordCheck> Verify(const format::Salt& salt, std::uint8_t kdfCount,
                                         const format::CheckValue& stored);
    /// The value stored in place of a file's CRC32 when its encryption record asks for MACs.
    common::Result<std::uint32_t> Mac(const format::Salt& salt, std::uint8_t kdfCount, std::uint32_t crc);

  private:
    using Bytes32 = std::array<std::uint8_t, 32>;
    struct Derived {
        format::Salt salt{};
        std::uint8_t kdfCount = 0;
        std::optional<Bytes32> aesKey;   // PBKDF2 with 2^count iterations
        std::optional<Bytes32> hashKey;  // ... 16 more
        std::optional<Bytes32> checkKey; // ... 32 more
    };
    enum class Which { Aes, Hash, Check };

    common::Result<Bytes32> Get(const format::Salt& salt, std::uint8_t kdfCount, Which which);

    std::string password_;
    std::vector<Derived> derived_;
};

} // namespace rar
