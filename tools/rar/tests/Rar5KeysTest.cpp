// tools/rar/tests/Rar5KeysTest.cpp: the key schedule against the test vectors of our format notes (which
// 7-Zip confirmed), the check value's three verdicts, and the limit on the derivation count.
#include "tools/rar/Rar5Keys.h"

#include "DocumentedArchives.h"

#include <gtest/gtest.h>

namespace rar {
namespace {

// The salt 00 01 02 ... 0f that the documented test vectors use.
format::Salt CountingSalt() {
    format::Salt salt{};
    for (std::size_t i = 0; i < salt.size(); ++i)
        salt[i] = static_cast<std::uint8_t>(i);
    return salt;
}

// One password and one salt with a derivation count of 15 give all three values. The key cache is
// asked for the AES key, the 12-byte check value and the MAC of the CRC 0x209B3B07, the same CRC
// as the hello example.
TEST(Rar5Keys, DeriveTheDocumentedValues) {
    KeyCache keys{std::string(test::kDocumentedPassword)};
    auto key = keys.AesKey(CountingSalt(), 15);
    ASSERT_TRUE(key.ok()) << key.status().ToString();
    EXPECT_EQ(key.value(),
              test::HexArray<32>("a7d6367804826c1b894e71d45e608ca28d2a126bd714fb9d033ac21545bf032d"));
    auto check = keys.CheckValue(CountingSalt(), 15);
    ASSERT_TRUE(check.ok());
    EXPECT_EQ(check.value(), test::HexArray<12>("b73c30595c030587dd7e61b9"));
    auto mac = keys.Mac(CountingSalt(), 15, 0x209B3B07);
    ASSERT_TRUE(mac.ok());
    EXPECT_EQ(mac.value(), 0x03F7C111u);
}

TEST(Rar5Keys, DerivesTheHeaderKeyOfTheExample) {
    KeyCache keys{std::string(test::kDocumentedPassword)};
    auto key = keys.AesKey(test::HexArray<16>(test::kHeaderSalt), 15);
    ASSERT_TRUE(key.ok());
    EXPECT_EQ(key.value(), test::HexArray<32>(test::kHeaderKey));
}

// The right password matches the stored value. The wrong one against an intact value is Wrong.
// After one bit of the stored value is flipped, the value itself shows the damage, so the verdict
// is Unusable even for the wrong password.
TEST(Rar5Keys, VerifyTellsRightWrongAndDamagedCheckValues) {
    const format::CheckValue stored = test::HexArray<12>("b73c30595c030587dd7e61b9");
    KeyCache right{std::string(test::kDocumentedPassword)};
    KeyCache wrong{"Abc123def456g"};
    EXPECT_EQ(right.Verify(CountingSalt(), 15, stored).value(), PasswordCheck::Matches);
    EXPECT_EQ(wrong.Verify(CountingSalt(), 15, stored).value(), PasswordCheck::Wrong);
    format::CheckValue damaged = stored;
    damaged[3] ^= 1;
    EXPECT_EQ(wrong.Verify(CountingSalt(), 15, damaged).value(), PasswordCheck::Unusable);
}

// 25 is the first count refused, with Unsupported; the lowest count, 0, still derives.
TEST(Rar5Keys, RefusesDerivationCountsPast24) {
    KeyCache keys{"x"};
    EXPECT_EQ(keys.AesKey(CountingSalt(), 25).status().code(), common::ErrorCode::Unsupported);
    EXPECT_TRUE(keys.AesKey(CountingSalt(), 0).ok());
}

// An empty password counts as no password.
TEST(Rar5Keys, KnowsWhetherThereIsAPassword) {
    EXPECT_FALSE(KeyCache("").HasPassword());
    EXPECT_TRUE(KeyCache("p").HasPassword());
}

} // namespace
} // namespace rar
