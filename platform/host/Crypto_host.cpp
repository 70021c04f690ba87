// platform/host/Crypto_host.cpp: the cryptography through OpenSSL's libcrypto (EVP, HMAC, PBKDF2, RAND).
#include "platform/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <string>

namespace platform::crypto {

// Chunks for the calls that count in int.
static constexpr std::size_t kMaxChunk = std::size_t{1} << 30;

// Takes the oldest error from this thread's OpenSSL queue and empties the queue, so a later
// failure is not reported with a stale code. The code is masked with LONG_MAX so it fits the
// status's long without turning negative. When the queue was empty, the message has no detail and
// the code is 0.
static common::Status OpenSslError(std::string_view operation) {
    const unsigned long error = ERR_get_error();
    ERR_clear_error();
    std::string message = std::string(operation) + ": openssl error";
    if (error != 0) {
        char text[256];
        ERR_error_string_n(error, text, sizeof text);
        message += std::string(" (") + text + ")";
    }
    return common::Status::Error(common::ErrorCode::Failed, message, static_cast<long>(error & LONG_MAX));
}

// One-shot digest of the whole span. The reported length must equal the digest's size, so a short
// result counts as an error rather than a partly zero digest.
common::Result<Sha256Digest> Sha256(std::span<const std::uint8_t> data) {
    Sha256Digest digest{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != digest.size())
        return OpenSslError("sha-256");
    return digest;
}

namespace {

// Owns the EVP context from creation to destruction, so the context is freed with the object
// whatever the outcome of Update or Finish.
class EvpSha256Stream final : public Sha256Stream {
  public:
    explicit EvpSha256Stream(EVP_MD_CTX* context) : context_(context) {}
    ~EvpSha256Stream() override { EVP_MD_CTX_free(context_); }
    EvpSha256Stream(const EvpSha256Stream&) = delete;
    EvpSha256Stream& operator=(const EvpSha256Stream&) = delete;

    common::Status Update(std::span<const std::uint8_t> data) override {
        if (EVP_DigestUpdate(context_, data.data(), data.size()) != 1)
            return OpenSslError("sha-256");
        return common::Status::Ok();
    }
    common::Result<Sha256Digest> Finish() override {
        Sha256Digest digest{};
        unsigned int length = 0;
        if (EVP_DigestFinal_ex(context_, digest.data(), &length) != 1 || length != digest.size())
            return OpenSslError("sha-256");
        return digest;
    }

  private:
    EVP_MD_CTX* context_;
};

} // namespace

// The stream takes the context before initialisation, so a failed EVP_DigestInit_ex frees the
// context through the stream's destructor.
common::Result<std::unique_ptr<Sha256Stream>> CreateSha256Stream() {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    if (context == nullptr)
        return OpenSslError("sha-256");
    auto stream = std::make_unique<EvpSha256Stream>(context);
    if (EVP_DigestInit_ex(context, EVP_sha256(), nullptr) != 1)
        return OpenSslError("sha-256");
    return std::unique_ptr<Sha256Stream>(std::move(stream));
}

// HMAC takes the key length as int, so a key longer than INT_MAX is refused before the call. The
// message length is passed as size_t and needs no such check.
common::Result<Sha256Digest> HmacSha256(std::span<const std::uint8_t> key,
                                        std::span<const std::uint8_t> message) {
    Sha256Digest digest{};
    unsigned int length = 0;
    if (key.size() > INT_MAX ||
        HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), message.data(), message.size(),
             digest.data(), &length) == nullptr ||
        length != digest.size())
        return OpenSslError("hmac-sha256");
    return digest;
}

// Every length and the iteration count go to OpenSSL as int, hence the INT_MAX limits; zero
// iterations is refused as well. The derived key fills the whole output span, whose size sets how
// many bytes are made.
common::Status Pbkdf2HmacSha256(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                                std::uint32_t iterations, std::span<std::uint8_t> output) {
    if (password.size() > INT_MAX || salt.size() > INT_MAX || output.size() > INT_MAX || iterations == 0 ||
        iterations > INT_MAX)
        return common::Status::Error(common::ErrorCode::InvalidData, "pbkdf2: argument out of range");
    if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(password.data()), static_cast<int>(password.size()),
                          salt.data(), static_cast<int>(salt.size()), static_cast<int>(iterations),
                          EVP_sha256(), static_cast<int>(output.size()), output.data()) != 1)
        return OpenSslError("pbkdf2");
    return common::Status::Ok();
}

// RAND_bytes counts in int, so the span is filled in pieces of at most 2^30 bytes; 3 GiB takes
// three calls. An empty span returns Ok without calling OpenSSL. A failed piece stops the fill,
// and earlier pieces stay written.
common::Status RandomBytes(std::span<std::uint8_t> output) {
    while (!output.empty()) {
        const std::size_t chunk = std::min(output.size(), kMaxChunk);
        if (RAND_bytes(output.data(), static_cast<int>(chunk)) != 1)
            return OpenSslError("random bytes");
        output = output.subspan(chunk);
    }
    return common::Status::Ok();
}

namespace {

class OpenSslAesCbc final : public AesCbc {
  public:
    explicit OpenSslAesCbc(EVP_CIPHER_CTX* context) : context_(context) {}
    ~OpenSslAesCbc() override { EVP_CIPHER_CTX_free(context_); }
    OpenSslAesCbc(const OpenSslAesCbc&) = delete;
    OpenSslAesCbc& operator=(const OpenSslAesCbc&) = delete;

    // Works in place. With padding off, each update turns whole blocks into exactly as many bytes,
    // which the written count checks. The 2^30 chunk is a multiple of the block size, so chunk
    // boundaries fall on blocks. The context carries the CBC chain from one call to the next, so a
    // long message may come in several Process calls.
    common::Status Process(std::uint8_t* data, std::size_t size) override {
        if (size % kAesBlockSize != 0)
            return common::Status::Error(common::ErrorCode::InvalidData,
                                         "aes-cbc: not a whole number of blocks");
        while (size > 0) {
            const std::size_t chunk = std::min(size, kMaxChunk);
            int written = 0;
            if (EVP_CipherUpdate(context_, data, &written, data, static_cast<int>(chunk)) != 1 ||
                static_cast<std::size_t>(written) != chunk)
                return OpenSslError("aes-cbc");
            data += chunk;
            size -= chunk;
        }
        return common::Status::Ok();
    }

  private:
    EVP_CIPHER_CTX* context_;
};

} // namespace

// As with the hash stream, the object owns the context before setup, so a failed setup frees it.
// Padding is off, so the caller must supply whole blocks and no final call is needed.
common::Result<std::unique_ptr<AesCbc>> CreateAes256Cbc(const Aes256Key& key, const AesBlock& iv,
                                                        Direction direction) {
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    if (context == nullptr)
        return OpenSslError("aes-cbc");
    auto cipher = std::make_unique<OpenSslAesCbc>(context);
    const int encrypt = direction == Direction::Encrypt ? 1 : 0;
    if (EVP_CipherInit_ex(context, EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt) != 1 ||
        EVP_CIPHER_CTX_set_padding(context, 0) != 1)
        return OpenSslError("aes-cbc");
    return std::unique_ptr<AesCbc>(std::move(cipher));
}

} // namespace platform::crypto
