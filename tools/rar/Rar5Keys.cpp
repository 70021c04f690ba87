// tools/rar/Rar5Keys.cpp: the three PBKDF2 results of a salt (at 2^n, 2^n + 16 and 2^n + 32 iterations),
// the check value folded from the last one, and the CRC32 MAC.
#include "tools/rar/Rar5Keys.h"

#include <algorithm>

namespace rar {

namespace crypto = platform::crypto;

// Views the password's bytes as they are, without copying, so PBKDF2 takes the UTF-8 text as its
// input.
static std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Keys and passwords do not outlive their use in freed memory.
static void Wipe(void* data, std::size_t size) {
    // The writes go through a volatile pointer so that the compiler cannot drop them as dead
    // stores just before the memory is freed.
    volatile auto* bytes = static_cast<volatile std::uint8_t*>(data);
    while (size-- > 0)
        *bytes++ = 0;
}

KeyCache::KeyCache(std::string password) : password_(std::move(password)) {}

// Clears the password and every cached entry, whichever of its three keys were derived, before the
// members are destroyed.
KeyCache::~KeyCache() {
    Wipe(password_.data(), password_.size());
    for (Derived& derived : derived_)
        Wipe(&derived, sizeof derived);
}

// Finds or adds the entry for this salt and count, then derives only the requested key the first
// time it is asked for. With count 15, the AES key takes 32768 iterations, the MAC key 32784 and
// the check key 32800.
common::Result<KeyCache::Bytes32> KeyCache::Get(const format::Salt& salt, std::uint8_t kdfCount,
                                                Which which) {
    // The limit is checked before the lookup, so a rejected count adds no entry. It also keeps the
    // shift below within 32 bits.
    if (kdfCount > format::kMaxKdfCount)
        return common::Status::Error(common::ErrorCode::Unsupported, "key derivation count too large");
    auto found = std::find_if(derived_.begin(), derived_.end(),
                              [&](const Derived& d) { return d.salt == salt && d.kdfCount == kdfCount; });
    if (found == derived_.end()) {
        // Entries are added once per distinct salt and count and never removed.
        derived_.push_back(Derived{salt, kdfCount, {}, {}, {}});
        // The iterator is taken after push_back, because the append may move the vector's storage.
        found = derived_.end() - 1;
    }
    std::optional<Bytes32>& slot = which == Which::Aes    ? found->aesKey
                                   : which == Which::Hash ? found->hashKey
                                                          : found->checkKey;
    if (!slot) {
        const std::uint32_t extra = which == Which::Aes ? 0 : which == Which::Hash ? 16 : 32;
        Bytes32 key{};
        common::Status status =
            crypto::Pbkdf2HmacSha256(AsBytes(password_), salt, (std::uint32_t{1} << kdfCount) + extra, key);
        // On failure the slot stays empty, so a later call tries again; the entry that was just
        // added stays.
        if (!status.ok())
            return status;
        slot = key;
    }
    return *slot;
}

common::Result<crypto::Aes256Key> KeyCache::AesKey(const format::Salt& salt, std::uint8_t kdfCount) {
    return Get(salt, kdfCount, Which::Aes);
}

common::Result<format::CheckValue> KeyCache::CheckValue(const format::Salt& salt, std::uint8_t kdfCount) {
    auto checkKey = Get(salt, kdfCount, Which::Check);
    if (!checkKey.ok())
        return checkKey.status();
    format::CheckValue value{};
    // Folds 32 bytes into 8: value[k] becomes the XOR of key bytes k, k+8, k+16 and k+24.
    for (std::size_t i = 0; i < checkKey.value().size(); ++i)
        value[i % 8] ^= checkKey.value()[i];
    auto digest = crypto::Sha256(std::span<const std::uint8_t>(value.data(), 8));
    if (!digest.ok())
        return digest.status();
    std::copy_n(digest.value().begin(), 4, value.begin() + 8);
    return value;
}

common::Result<PasswordCheck> KeyCache::Verify(const format::Salt& salt, std::uint8_t kdfCount,
                                               const format::CheckValue& stored) {
    // The stored value's own checksum is tested first, so a damaged value gives Unusable without a
    // costly derivation.
    auto digest = crypto::Sha256(std::span<const std::uint8_t>(stored.data(), 8));
    if (!digest.ok())
        return digest.status();
    if (!std::equal(stored.begin() + 8, stored.end(), digest.value().begin()))
        return PasswordCheck::Unusable;
    auto expected = CheckValue(salt, kdfCount);
    if (!expected.ok())
        return expected.status();
    return expected.value() == stored ? PasswordCheck::Matches : PasswordCheck::Wrong;
}

common::Result<std::uint32_t> KeyCache::Mac(const format::Salt& salt, std::uint8_t kdfCount,
                                            std::uint32_t crc) {
    auto hashKey = Get(salt, kdfCount, Which::Hash);
    if (!hashKey.ok())
        return hashKey.status();
    // The CRC is hashed as its four bytes, lowest first.
    const std::uint8_t crcBytes[4] = {static_cast<std::uint8_t>(crc), static_cast<std::uint8_t>(crc >> 8),
                                      static_cast<std::uint8_t>(crc >> 16),
                                      static_cast<std::uint8_t>(crc >> 24)};
    auto digest = crypto::HmacSha256(hashKey.value(), crcBytes);
    if (!digest.ok())
        return digest.status();
    std::uint32_t mac = 0;
    // Folds the 32-byte digest into 32 bits: bytes 0, 4, ..., 28 are XORed into the low byte,
    // bytes 1, 5, ..., 29 into the next byte, and so on.
    for (std::size_t i = 0; i < digest.value().size(); ++i)
        mac ^= std::uint32_t{digest.value()[i]} << (8 * (i % 4));
    return mac;
}

} // namespace rar
