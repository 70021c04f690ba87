// tools/rar/tests/DocumentedArchives.h: the two worked examples of our RAR 5 format notes, checked there
// against 7-Zip: hello.txt and docs/notes.txt stored plainly, and the same with hidden headers (password
// "Abc123def456G", fixed salts and IVs).
#pragma once

#include "MemoryFiles.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace rar::test {

// Password of the hidden-headers example; the two texts are the contents of hello.txt and
// docs/notes.txt.
inline constexpr std::string_view kDocumentedPassword = "Abc123def456G";
inline constexpr std::string_view kHelloText = "Hello, RAR5!\n";
inline constexpr std::string_view kNotesText = "Stored without compression.\nSecond line: 0123456789\n";
inline constexpr std::uint32_t kDocumentedUnixTime = 0x65937D25;

// Each call builds a fresh copy from the hex text through Hex, so a caller can alter or cut its
// bytes without touching other tests.
inline std::string PlainExample() {
    return Hex(
        "526172211a070100c51a3332030100000ff599011a02020d060d20257d9365073b9b2000000968656c6c6f2e74787448"
        "656c6c6f2c2052415235210a542401c71f020234063420257d9365c478359100000e646f63732f6e6f7465732e747874"
        "53746f72656420776974686f757420636f6d7072657373696f6e2e0a5365636f6e64206c696e653a2030313233343536"
        "3738390a19b23a3503050000");
}

// Right after the bytes 010f near its start come kHeaderSalt and then kHeaderCheck, in the same
// hex spelling as below.
inline std::string HiddenHeadersExample() {
    return Hex(
        "526172211a07010067da00df21040000010f6e94a62a3b60a62022077998ad3300fdc8fb4cf5dfb79cc5d4913ad97f66"
        "ce95d23564b621d4c10e819b6339c53b0604d695a146cdb1eff0a8338825cefa35889106544c6847aebab49fe74a38c0"
        "5a7b3df415f8b0940392741f2be99099771aa778af80c7524f575091add57be6f60465e43b05d64718a2dd370d4b7e93"
        "65d853013c135ad812f91de2fac798f6ec525c30348583618e039e557629c54f2505f55a05e3c4eaef995b4a7eaca1a7"
        "3388d770c8549236c5f4a47bba4695418fa330c173c0a7a64a35067dd9c1d52e5d75fbbbc0ff3c5d5221b38af8f497c5"
        "c481238ee3f4dccd0f356f655c0f42d3fdf1111fd08b7d9669939c27d517eb1e245012b43a5957d480f43e0b3750efde"
        "3cd5597b7a757267766709aa3f815b584f5834d99740638abd17188b659c7fe2bb38b38bdbc22cccaba007e7828b3b2a"
        "2bf20d822d0a20b33797d435c58dc1bb62b417ccc67bc336c5c5d8d8968a4d8490c5d8d3a687a2f61c61df9b4373fecb"
        "595e3e24356d3eef694734f4493617768c2b7a96a65b988826392ac082de");
}

/// The plain form of the first file header of the hidden-headers example (81 bytes), and its record.
inline std::string HiddenHelloHeader() {
    // 32 + 5 + 16 + 16 + 12 bytes make the 81; the last three pieces are exactly kHelloSalt,
    // kHelloIv and kHelloCheck.
    return Hex("d5118a914c02033110060d20257d9365073b9b2000000968656c6c6f2e747874"
               "300100010f"
               "cfb52f651a932cf235c9c334b2bbe9e2"
               "501f03db58c253a23def0810aea9c4b8"
               "edb657b60efc6300e74642a7");
}
// Salt and IV are 32 hex digits, so 16 bytes each, and each check value is 24 digits, 12 bytes.
inline constexpr std::string_view kHelloSalt = "cfb52f651a932cf235c9c334b2bbe9e2";
inline constexpr std::string_view kHelloIv = "501f03db58c253a23def0810aea9c4b8";
inline constexpr std::string_view kHelloCheck = "edb657b60efc6300e74642a7";
inline constexpr std::string_view kHeaderSalt = "6e94a62a3b60a62022077998ad3300fd";
inline constexpr std::string_view kHeaderCheck = "c8fb4cf5dfb79cc5d4913ad9";
// 64 hex digits, so 32 bytes, to be read as HexArray<32>.
inline constexpr std::string_view kHeaderKey =
    "a77f15fdcc9e9dfb6805842adb952b54e7e3b7264dae3a02ab921a4c29e1fe50";

// Copies at most N bytes: out{} zero-fills, so a shorter input leaves zeros at the end and a
// longer one is cut at N; HexArray<16>(kHelloSalt) fills all 16 and HexArray<12>(kHelloCheck) all
// 12.
template <std::size_t N> std::array<std::uint8_t, N> HexArray(std::string_view hex) {
    const std::string bytes = Hex(hex);
    std::array<std::uint8_t, N> out{};
    for (std::size_t i = 0; i < N && i < bytes.size(); ++i)
        out[i] = static_cast<std::uint8_t>(bytes[i]);
    return out;
}

} // namespace rar::test
