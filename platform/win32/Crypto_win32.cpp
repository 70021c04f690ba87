// platform/win32/Crypto_win32.cpp: the cryptography through Windows CNG (bcrypt): SHA-256, HMAC, PBKDF2,
// the system random generator and AES-256-CBC.
#include "platform/Crypto.h"

#include "platform/win32/Win32Api.h"

#include <bcrypt.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace platform::crypto {

// Chunks for the calls that count in ULONG.
static constexpr std::size_t kMaxChunk = std::size_t{1} << 30;

// Turns a failing NTSTATUS into a Failed status that names the operation and gives the code as
// eight lowercase hex digits, and also carries the raw status as its numeric value. For example,
// operation "sha-256" with status 0x1234 gives the message "sha-256: cng status 0x00001234".
static common::Status CngError(std::string_view operation, NTSTATUS status) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lx", static_cast<unsigned long>(status));
    return common::Status::Error(common::ErrorCode::Failed, std::string(operation) + ": cng status " + code,
                                 static_cast<long>(status));
}

static PUCHAR Bytes(const std::uint8_t* data) {
    // CNG takes non-const pointers for input it only reads.
    return const_cast<PUCHAR>(data);
}

namespace {

// Owns one CNG algorithm provider handle. The destructor closes it only when it is non-null, and
// copying is deleted so that one handle is never closed twice.
class ScopedAlgorithm {
  public:
    ScopedAlgorithm() = default;
    ~ScopedAlgorithm() {
        if (handle_ != nullptr)
            ::BCryptCloseAlgorithmProvider(handle_, 0);
    }
    ScopedAlgorithm(const ScopedAlgorithm&) = delete;
    ScopedAlgorithm& operator=(const ScopedAlgorithm&) = delete;

    NTSTATUS Open(LPCWSTR algorithm, ULONG flags) {
        return ::BCryptOpenAlgorithmProvider(&handle_, algorithm, nullptr, flags);
    }
    BCRYPT_ALG_HANDLE Get() const { return handle_; }

  private:
    BCRYPT_ALG_HANDLE handle_ = nullptr;
};

// Owns one CNG hash object. Put gives BCryptCreateHash the address to fill, and Get hands the
// handle to later calls. Because the object is destroyed when the scope ends, every early error
// return in Digest and in the stream releases it.
class ScopedHash {
  public:
    ScopedHash() = default;
    ~ScopedHash() {
        if (handle_ != nullptr)
            ::BCryptDestroyHash(handle_);
    }
    ScopedHash(const ScopedHash&) = delete;
    ScopedHash& operator=(const ScopedHash&) = delete;

    BCRYPT_HASH_HANDLE* Put() { return &handle_; }
    BCRYPT_HASH_HANDLE Get() const { return handle_; }

  private:
    BCRYPT_HASH_HANDLE handle_ = nullptr;
};

} // namespace

// SHA-256 of `data`, keyed (HMAC) when `key` is not empty.
static common::Result<Sha256Digest> Digest(std::span<const std::uint8_t> key,
                                           std::span<const std::uint8_t> data, std::string_view operation) {
    // Keyed mode is chosen only by a non-empty key. An empty key quietly yields plain SHA-256,
    // which is why HmacSha256 refuses one before calling here.
    const bool isKeyed = !key.empty();
    // The key goes to CNG in a single call whose length is a ULONG, unlike the data, which is
    // chunked. A longer key is refused here rather than cut short by the cast.
    if (key.size() > ULONG_MAX)
        return common::Status::Error(common::ErrorCode::InvalidData,
                                     std::string(operation) + ": key too long");
    ScopedAlgorithm algorithm;
    // The HMAC flag must be set when the provider is opened. The key itself is supplied only
    // later, when the hash object is created.
    NTSTATUS status = algorithm.Open(BCRYPT_SHA256_ALGORITHM, isKeyed ? BCRYPT_ALG_HANDLE_HMAC_FLAG : 0);
    if (!BCRYPT_SUCCESS(status))
        return CngError(operation, status);
    ScopedHash hash;
    // The key is passed as the hash object's secret. The unkeyed path passes no buffer and a
    // length of 0.
    status = ::BCryptCreateHash(algorithm.Get(), hash.Put(), nullptr, 0,
                                isKeyed ? Bytes(key.data()) : nullptr, static_cast<ULONG>(key.size()), 0);
    if (!BCRYPT_SUCCESS(status))
        return CngError(operation, status);
    // Data is fed in pieces of at most kMaxChunk (2^30 bytes) because the length parameter is a
    // ULONG. For example, 3 GiB goes in as three calls of 2^30 bytes each. Empty data skips the
    // loop and gives the digest of no input.
    while (!data.empty()) {
        const std::size_t chunk = std::min(data.size(), kMaxChunk);
        status = ::BCryptHashData(hash.Get(), Bytes(data.data()), static_cast<ULONG>(chunk), 0);
        if (!BCRYPT_SUCCESS(status))
            return CngError(operation, status);
        data = data.subspan(chunk);
    }
    Sha256Digest digest{};
    status = ::BCryptFinishHash(hash.Get(), digest.data(), static_cast<ULONG>(digest.size()), 0);
    if (!BCRYPT_SUCCESS(status))
        return CngError(operation, status);
    return digest;
}

// One-shot unkeyed hash: the empty key span selects the plain SHA-256 path in Digest.
common::Result<Sha256Digest> Sha256(std::span<const std::uint8_t> data) {
    return Digest({}, data, "sha-256");
}

namespace {

// Incremental SHA-256 over one provider and one hash object. Open must succeed first, which
// CreateSha256Stream ensures. Update may then be called any number of times, chunked like Digest,
// so the result matches hashing the concatenation in one go. No reusable flag is set, so Finish is
// meant to be called once.
class CngSha256Stream final : public Sha256Stream {
  public:
    common::Status Open() {
        NTSTATUS status = algorithm_.Open(BCRYPT_SHA256_ALGORITHM, 0);
        if (BCRYPT_SUCCESS(status))
            status = ::BCryptCreateHash(algorithm_.Get(), hash_.Put(), nullptr, 0, nullptr, 0, 0);
        // One status covers both steps. If opening the provider failed, the hash object is never
        // created and that first error is the one reported.
        return BCRYPT_SUCCESS(status) ? common::Status::Ok() : CngError("sha-256", status);
    }
    common::Status Update(std::span<const std::uint8_t> data) override {
        while (!data.empty()) {
            const std::size_t chunk = std::min(data.size(), kMaxChunk);
            const NTSTATUS status =
                ::BCryptHashData(hash_.Get(), Bytes(data.data()), static_cast<ULONG>(chunk), 0);
            if (!BCRYPT_SUCCESS(status))
                return CngError("sha-256", status);
            data = data.subspan(chunk);
        }
        return common::Status::Ok();
    }
    common::Result<Sha256Digest> Finish() override {
        Sha256Digest digest{};
        const NTSTATUS status =
            ::BCryptFinishHash(hash_.Get(), digest.data(), static_cast<ULONG>(digest.size()), 0);
        if (!BCRYPT_SUCCESS(status))
            return CngError("sha-256", status);
        return digest;
    }

  private:
    ScopedAlgorithm algorithm_;
    ScopedHash hash_;
};

} // namespace

// Hands out the stream only after Open succeeded, so callers never get a stream without a hash
// object. A failed stream is freed here.
common::Result<std::unique_ptr<Sha256Stream>> CreateSha256Stream() {
    auto stream = std::make_unique<CngSha256Stream>();
    if (common::Status opened = stream->Open(); !opened.ok())
        return opened;
    return std::unique_ptr<Sha256Stream>(std::move(stream));
}

// An empty key must be refused here, because Digest would treat it as unkeyed and return a plain
// SHA-256 under the HMAC name.
common::Result<Sha256Digest> HmacSha256(std::span<const std::uint8_t> key,
                                        std::span<const std::uint8_t> message) {
    if (key.empty())
        return common::Status::Error(common::ErrorCode::InvalidData, "hmac-sha256: empty key");
    return Digest(key, message, "hmac-sha256");
}

// Every length is passed to CNG as a ULONG in one call, so oversized spans and zero iterations are
// refused before any handle is opened. The number of derived bytes equals output.size(): a 32-byte
// span receives 32 bytes.
common::Status Pbkdf2HmacSha256(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                                std::uint32_t iterations, std::span<std::uint8_t> output) {
    if (password.size() > ULONG_MAX || salt.size() > ULONG_MAX || output.size() > ULONG_MAX ||
        iterations == 0)
        return common::Status::Error(common::ErrorCode::InvalidData, "pbkdf2: argument out of range");
    ScopedAlgorithm algorithm;
    // BCryptDeriveKeyPBKDF2 needs a provider opened with the HMAC flag. SHA-256 here makes the PRF
    // HMAC-SHA256.
    NTSTATUS status = algorithm.Open(BCRYPT_SHA256_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG);
    if (!BCRYPT_SUCCESS(status))
        return CngError("pbkdf2", status);
    status = ::BCryptDeriveKeyPBKDF2(
        algorithm.Get(), Bytes(password.data()), static_cast<ULONG>(password.size()), Bytes(salt.data()),
        static_cast<ULONG>(salt.size()), iterations, output.data(), static_cast<ULONG>(output.size()), 0);
    if (!BCRYPT_SUCCESS(status))
        return CngError("pbkdf2", status);
    return common::Status::Ok();
}

// Uses the system-preferred generator, so no algorithm handle is opened and a null handle is
// passed. Output is filled in kMaxChunk pieces; an empty span returns Ok without calling CNG.
common::Status RandomBytes(std::span<std::uint8_t> output) {
    while (!output.empty()) {
        const std::size_t chunk = std::min(output.size(), kMaxChunk);
        const NTSTATUS status = ::BCryptGenRandom(nullptr, output.data(), static_cast<ULONG>(chunk),
                                                  BCRYPT_USE_SYSTEM_PREFERRED_RNG);
        if (!BCRYPT_SUCCESS(status))
            return CngError("random bytes", status);
        output = output.subspan(chunk);
    }
    return common::Status::Ok();
}

namespace {

// AES-256-CBC in one direction, without padding. Process works in place on whole blocks, and iv_
// carries the chain from call to call. Splitting a message into whole-block pieces therefore gives
// the same bytes as one call over all of it.
class CngAesCbc final : public AesCbc {
  public:
    CngAesCbc(const AesBlock& iv, Direction direction) : iv_(iv), direction_(direction) {}
    ~CngAesCbc() override {
        if (key_ != nullptr)
            ::BCryptDestroyKey(key_);
    }
    CngAesCbc(const CngAesCbc&) = delete;
    CngAesCbc& operator=(const CngAesCbc&) = delete;

    // The chaining mode is set on the provider before the key is generated, so the key is created
    // in CBC mode. The key handle belongs to this object and is destroyed in its destructor.
    common::Status Init(const Aes256Key& key) {
        NTSTATUS status = algorithm_.Open(BCRYPT_AES_ALGORITHM, 0);
        if (!BCRYPT_SUCCESS(status))
            return CngError("aes-cbc", status);
        status = ::BCryptSetProperty(algorithm_.Get(), BCRYPT_CHAINING_MODE,
                                     reinterpret_cast<PUCHAR>(const_cast<wchar_t*>(BCRYPT_CHAIN_MODE_CBC)),
                                     sizeof(BCRYPT_CHAIN_MODE_CBC), 0);
        if (!BCRYPT_SUCCESS(status))
            return CngError("aes-cbc", status);
        status = ::BCryptGenerateSymmetricKey(algorithm_.Get(), &key_, nullptr, 0, Bytes(key.data()),
                                              static_cast<ULONG>(key.size()), 0);
        if (!BCRYPT_SUCCESS(status))
            return CngError("aes-cbc", status);
        return common::Status::Ok();
    }

    // Data is encrypted or decrypted in place. The size must be a multiple of the block size; a
    // size of 0 returns Ok without any CNG call.
    common::Status Process(std::uint8_t* data, std::size_t size) override {
        if (size % kAesBlockSize != 0)
            return common::Status::Error(common::ErrorCode::InvalidData,
                                         "aes-cbc: not a whole number of blocks");
        while (size > 0) {
            // 2^30 is a multiple of the AES block size, so every chunk is made of whole blocks,
            // and lastBlock below lies inside it.
            const std::size_t chunk = std::min(size, kMaxChunk);
            // The chain is kept here rather than trusted to the IV buffer CNG updates, so each call starts
            // from the last ciphertext block whatever the provider does with that buffer.
            AesBlock nextIv{};
            // The last ciphertext block of this chunk becomes the next IV. When decrypting, it
            // must be copied before the in-place call replaces it with plaintext. When encrypting,
            // it exists only after the call, so it is copied afterwards.
            std::uint8_t* lastBlock = data + chunk - kAesBlockSize;
            if (direction_ == Direction::Decrypt)
                std::memcpy(nextIv.data(), lastBlock, kAesBlockSize);
            // A copy is handed to CNG, so iv_ changes only through nextIv once the call has
            // succeeded.
            AesBlock iv = iv_;
            ULONG done = 0;
            const NTSTATUS status = direction_ == Direction::Encrypt
                                        ? ::BCryptEncrypt(key_, data, static_cast<ULONG>(chunk), nullptr,
                                                          iv.data(), static_cast<ULONG>(iv.size()), data,
                                                          static_cast<ULONG>(chunk), &done, 0)
                                        : ::BCryptDecrypt(key_, data, static_cast<ULONG>(chunk), nullptr,
                                                          iv.data(), static_cast<ULONG>(iv.size()), data,
                                                          static_cast<ULONG>(chunk), &done, 0);
            if (!BCRYPT_SUCCESS(status))
                return CngError("aes-cbc", status);
            // Without padding the output length must equal the input length. A shorter count is
            // reported rather than leaving part of the buffer unprocessed.
            if (done != chunk)
                return common::Status::Error(common::ErrorCode::Failed, "aes-cbc: short output");
            if (direction_ == Direction::Encrypt)
                std::memcpy(nextIv.data(), lastBlock, kAesBlockSize);
            // For example, encrypting 48 bytes and then 32: the second call starts from the third
            // ciphertext block of the first call.
            iv_ = nextIv;
            data += chunk;
            size -= chunk;
        }
        return common::Status::Ok();
    }

  private:
    ScopedAlgorithm algorithm_;
    BCRYPT_KEY_HANDLE key_ = nullptr;
    AesBlock iv_;
    Direction direction_;
};

} // namespace

// The cipher is returned only after Init succeeded. On failure, any provider or key already opened
// is released when the unique_ptr goes out of scope.
common::Result<std::unique_ptr<AesCbc>> CreateAes256Cbc(const Aes256Key& key, const AesBlock& iv,
                                                        Direction direction) {
    auto cipher = std::make_unique<CngAesCbc>(iv, direction);
    common::Status status = cipher->Init(key);
    if (!status.ok())
        return status;
    return std::unique_ptr<AesCbc>(std::move(cipher));
}

} // namespace platform::crypto
