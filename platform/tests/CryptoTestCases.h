// platform/tests/CryptoTestCases.h: the crypto tests, included by the OpenSSL test (native) and by the CNG
// test (Windows, run under Wine), so that both providers pass the same published vectors (FIPS 180-2,
// RFC 4231, SP 800-38A, PBKDF2-HMAC-SHA256) and the key derivation of our RAR 5 archives.
#pragma once

#include "platform/Crypto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::crypto::vectors {

// Reads two hex digits per byte, in either case, and ignores an odd last digit; for example "4a":
// '4' gives 4 and 'a' gives 10, so the byte is 4<<4|10 = 74.
inline std::vector<std::uint8_t> FromHex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(nibble(hex[i]) << 4 | nibble(hex[i + 1])));
    return bytes;
}

// The bytes of the text as they are, with no terminator.
inline std::vector<std::uint8_t> FromText(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// A message as text and its expected digest as lowercase hex, compared with Hex().
struct DigestCase {
    std::string_view message;
    std::string_view digest;
};

// The first case checks that an empty input hashes correctly.
inline constexpr DigestCase kSha256[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
};

// The key is given in hex and the message as text.
struct HmacCase {
    std::string_view key; // hex
    std::string_view message;
    std::string_view mac;
};

inline constexpr HmacCase kHmacSha256[] = {
    {"4a656665", "what do ya want for nothing?",
     "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
    {"0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b", "Hi There",
     "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
};

// The password is text, the salt is hex, and the key is the expected 32-byte result in hex.
struct Pbkdf2Case {
    std::string_view password;
    std::string_view salt; // hex
    std::uint32_t iterations;
    std::string_view key;
};

// The last case is the archive derivation; the second AES case below uses exactly this derived
// key.
inline constexpr Pbkdf2Case kPbkdf2[] = {
    {"password", "73616c74", 1, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
    {"password", "73616c74", 2, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
    {"password", "73616c74", 4096, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
    {"Abc123def456G", "000102030405060708090a0b0c0d0e0f", 32768,
     "a7d6367804826c1b894e71d45e608ca28d2a126bd714fb9d033ac21545bf032d"},
};

// All fields are hex; the plain and cipher texts are whole 16-byte blocks.
struct AesCase {
    std::string_view key;
    std::string_view iv;
    std::string_view plain;
    std::string_view cipher;
};

inline constexpr AesCase kAes256Cbc[] = {
    {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", "000102030405060708090a0b0c0d0e0f",
     "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
     "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710",
     "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
     "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
    // "Hello, RAR5!\n" padded with zeros, under the archive key above.
    {"a7d6367804826c1b894e71d45e608ca28d2a126bd714fb9d033ac21545bf032d", "101112131415161718191a1b1c1d1e1f",
     "48656c6c6f2c2052415235210a000000", "fc2104bcb8671c416fedfcf64a854806"},
};

} // namespace platform::crypto::vectors

namespace platform::crypto {
namespace {

// Lowercase, two digits per byte with the high nibble first, so results compare directly with the
// vectors.
std::string Hex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (std::uint8_t b : bytes) {
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

// Copies at most N bytes; a shorter input leaves the rest zero, and a longer one is cut off.
template <std::size_t N> std::array<std::uint8_t, N> ToArray(const std::vector<std::uint8_t>& bytes) {
    std::array<std::uint8_t, N> out{};
    std::copy_n(bytes.begin(), std::min(N, bytes.size()), out.begin());
    return out;
}

TEST(Crypto, Sha256MatchesPublishedDigests) {
    for (const vectors::DigestCase& c : vectors::kSha256) {
        auto digest = Sha256(vectors::FromText(c.message));
        ASSERT_TRUE(digest.ok()) << digest.status().ToString();
        EXPECT_EQ(Hex(digest.value()), c.digest) << c.message;
    }
}

TEST(Crypto, HmacSha256MatchesPublishedMacs) {
    for (const vectors::HmacCase& c : vectors::kHmacSha256) {
        auto mac = HmacSha256(vectors::FromHex(c.key), vectors::FromText(c.message));
        ASSERT_TRUE(mac.ok()) << mac.status().ToString();
        EXPECT_EQ(Hex(mac.value()), c.mac) << c.message;
    }
}

TEST(Crypto, Pbkdf2MatchesPublishedKeys) {
    for (const vectors::Pbkdf2Case& c : vectors::kPbkdf2) {
        std::vector<std::uint8_t> key(32);
        common::Status status =
            Pbkdf2HmacSha256(vectors::FromText(c.password), vectors::FromHex(c.salt), c.iterations, key);
        ASSERT_TRUE(status.ok()) << status.ToString();
        EXPECT_EQ(Hex(key), c.key) << c.password << " x" << c.iterations;
    }
}

// Each case is run four ways, encrypting and decrypting in place, in one call and then block by
// block. The block-by-block run of the two-block case only gives the right second block if the
// object carries the previous cipher block over as the next IV.
TEST(Crypto, AesCbcEncryptsAndDecryptsWholeAndInChunks) {
    for (const vectors::AesCase& c : vectors::kAes256Cbc) {
        const Aes256Key key = ToArray<32>(vectors::FromHex(c.key));
        const AesBlock iv = ToArray<16>(vectors::FromHex(c.iv));
        const std::vector<std::uint8_t> plain = vectors::FromHex(c.plain);
        const std::vector<std::uint8_t> cipher = vectors::FromHex(c.cipher);
        // The first chunk is the whole buffer, the second a single AES block.
        for (std::size_t chunk : {plain.size(), kAesBlockSize}) {
            for (Direction direction : {Direction::Encrypt, Direction::Decrypt}) {
                std::vector<std::uint8_t> data = direction == Direction::Encrypt ? plain : cipher;
                auto aes = CreateAes256Cbc(key, iv, direction);
                ASSERT_TRUE(aes.ok()) << aes.status().ToString();
                // The chain must carry on from one call to the next.
                for (std::size_t at = 0; at < data.size(); at += chunk)
                    ASSERT_TRUE(aes.value()->Process(data.data() + at, chunk).ok());
                EXPECT_EQ(Hex(data), direction == Direction::Encrypt ? c.cipher : c.plain)
                    << "chunk " << chunk << (direction == Direction::Encrypt ? " encrypt" : " decrypt");
            }
        }
    }
}

// 24 bytes is one and a half blocks, so Process must fail.
TEST(Crypto, AesCbcRefusesPartialBlocks) {
    auto aes = CreateAes256Cbc(Aes256Key{}, AesBlock{}, Direction::Encrypt);
    ASSERT_TRUE(aes.ok());
    std::uint8_t data[24] = {};
    EXPECT_FALSE(aes.value()->Process(data, sizeof data).ok());
}

// Two 32-byte draws coming out equal is so unlikely that equality means the source is broken.
TEST(Crypto, RandomBytesDifferFromCallToCall) {
    std::vector<std::uint8_t> first(32), second(32);
    ASSERT_TRUE(RandomBytes(first).ok());
    ASSERT_TRUE(RandomBytes(second).ok());
    EXPECT_NE(first, second);
    // An empty buffer must succeed.
    EXPECT_TRUE(RandomBytes({}).ok());
}

} // namespace
} // namespace platform::crypto
