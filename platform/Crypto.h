// platform/Crypto.h: the cryptography our archives need, taken from the operating system's provider
// (CNG on Windows, OpenSSL's libcrypto on Linux); no cipher or hash of our own.
#pragma once

#include "common/Status.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace platform::crypto {

inline constexpr std::size_t kAesBlockSize = 16;

using Sha256Digest = std::array<std::uint8_t, 32>;
using Aes256Key = std::array<std::uint8_t, 32>;
using AesBlock = std::array<std::uint8_t, kAesBlockSize>;

common::Result<Sha256Digest> Sha256(std::span<const std::uint8_t> data);
common::Result<Sha256Digest> HmacSha256(std::span<const std::uint8_t> key,
                                        std::span<const std::uint8_t> message);

/// SHA-256 of a stream too long to hold at once, fed in pieces.
class Sha256Stream {
  public:
    virtual ~Sha256Stream() = default;
    virtual common::Status Update(std::span<const std::uint8_t> data) = 0;
    /// The digest of everything fed; the stream takes nothing more afterwards.
    virtual common::Result<Sha256Digest> Finish() = 0;
};

common::Result<std::unique_ptr<Sha256Stream>> CreateSha256Stream();

/// PBKDF2 with HMAC-SHA256 as its function, filling `output` (any length).
common::Status Pbkdf2HmacSha256(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                                std::uint32_t iterations, std::span<std::uint8_t> output);

/// Bytes from the system's cryptographic random generator, for salts and IVs.
common::Status RandomBytes(std::span<std::uint8_t> output);

enum class Direction { Encrypt, Decrypt };

/// AES-256 in CBC mode without padding. Each call carries the chain on from the previous one, so a long
/// stream can be processed in chunks.
class AesCbc {
  public:
    virtual ~AesCbc() = default;
    /// Encrypts or decrypts in place; `size` must be a multiple of kAesBlockSize.
    virtual common::Status Process(std::uint8_t* data, std::size_t size) = 0;
};

common::Result<std::unique_ptr<AesCbc>> CreateAes256Cbc(const Aes256Key& key, const AesBlock& iv,
                                                        Direction direction);

} // namespace platform::crypto
