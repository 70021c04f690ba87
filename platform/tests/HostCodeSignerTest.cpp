// Tests of signing on Linux through osslsigncode: a signed copy that verifies, and clear refusals that
// leave the program as it was.
#include "platform/host/HostCodeSigner.h"

#include "platform/host/HostCodeSignature.h"
#include "platform/tests/HostSandbox.h"
#include "platform/tests/TestSigning.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::host {
namespace {

constexpr const char* kPublisher = test::kTestPublisher;

class HostCodeSignerTest : public ::testing::Test {
  protected:
    // As in the signature test, skips without the tools, then puts an unsigned Setup.exe and the
    // test certificates in the sandbox.
    void SetUp() override {
        if (!test::HasSigningTools())
            GTEST_SKIP() << "osslsigncode or openssl is missing (./pakrona deps)";
        sandbox_.WriteHostFile("Setup.exe", test::TinyProgram());
        ASSERT_TRUE(test::CopyTestPki(sandbox_.OnC(""))) << "openssl could not make the test certificates";
    }

    HostSandbox sandbox_;
    // Uses the default tool; the refusal test builds signers with a tool path of its own.
    HostCodeSigner signer_{sandbox_.fs()};
    // Checks signed output against the roots in trusted.pem.
    HostCodeSignature check_{sandbox_.fs(), sandbox_.OnC("trusted.pem")};
};

// Each key is a certificate file, its password and a time stamp authority, empty here. The signed
// result goes to Setup.exe.signing, and Setup.exe must stay byte for byte as it was.
TEST_F(HostCodeSignerTest, SignsACopyThatVerifies) {
    // osslsigncode refuses an empty password file: a certificate file without a password gets none.
    for (const SigningKey& key :
         {SigningKey{"C:\\good.pfx", test::kPfxPassword, ""}, SigningKey{"C:\\open.pfx", "", ""}}) {
        SCOPED_TRACE(key.certificate);
        const common::Status status = signer_.Sign("C:\\Setup.exe", "C:\\Setup.exe.signing", key);
        ASSERT_TRUE(status.ok()) << status.message();
        EXPECT_TRUE(check_.VerifyAndHold("C:\\Setup.exe.signing", kPublisher).ok());
        EXPECT_EQ(sandbox_.ReadHostFile("Setup.exe"), test::TinyProgram());
    }
}

TEST_F(HostCodeSignerTest, TimeStampsWhenAskedAndSaysWhenTheAuthorityFails) {
    // An empty string from the helper means the authority did not start.
    const std::string authority = test::StartTimeStampAuthority(sandbox_.OnC(""));
    ASSERT_FALSE(authority.empty()) << "the test time stamp authority did not start";
    const common::Status stamped =
        signer_.Sign("C:\\Setup.exe", "C:\\Stamped.exe", {"C:\\good.pfx", test::kPfxPassword, authority});
    ASSERT_TRUE(stamped.ok()) << stamped.message();
    // osslsigncode checks the stamp against the same trusted.pem; grep -q gives exit status 0 only
    // when the ok line appears.
    const std::string verify =
        "cd '" + sandbox_.OnC("") +
        "' && osslsigncode verify -CAfile trusted.pem -TSA-CAfile trusted.pem -in Stamped.exe"
        " 2>&1 | grep -q 'Timestamp Server Signature verification: ok'";
    EXPECT_EQ(std::system(verify.c_str()), 0);

    // An authority the test expects to be unreachable must fail the whole signing with Failed and
    // write no output.
    const common::Status refused = signer_.Sign("C:\\Setup.exe", "C:\\Setup.exe.signing",
                                                {"C:\\good.pfx", test::kPfxPassword, "http://127.0.0.1:1/"});
    EXPECT_EQ(refused.code(), common::ErrorCode::Failed);
    // rfind(prefix, 0) == 0 means the message starts with the prefix; the tool's own text may
    // follow.
    EXPECT_EQ(refused.message().rfind("osslsigncode could not sign 'C:\\Setup.exe': ", 0), 0u)
        << refused.message();
    EXPECT_FALSE(sandbox_.HostExists("Setup.exe.signing"));
}

TEST_F(HostCodeSignerTest, RefusalsSayWhyAndWriteNothing) {
    // Messages are matched as prefixes, so the expired case passes whatever date follows.
    // Setup.exe itself serves as the file that is no PKCS#12 file.
    const struct {
        const char* what;
        SigningKey key;
        const char* tool;
        common::ErrorCode code;
        const char* message;
    } cases[] = {
        {"wrong password",
         {"C:\\good.pfx", "wrong", ""},
         "osslsigncode",
         common::ErrorCode::AccessDenied,
         "wrong password for the certificate file 'C:\\good.pfx'"},
        {"missing file",
         {"C:\\none.pfx", test::kPfxPassword, ""},
         "osslsigncode",
         common::ErrorCode::NotFound,
         "the certificate file 'C:\\none.pfx' does not exist"},
        {"not a certificate file",
         {"C:\\Setup.exe", "", ""},
         "osslsigncode",
         common::ErrorCode::InvalidData,
         "the certificate file 'C:\\Setup.exe' is no PKCS#12 (.pfx) file"},
        {"expired",
         {"C:\\expired.pfx", test::kPfxPassword, ""},
         "osslsigncode",
         common::ErrorCode::InvalidData,
         "the certificate 'Pakrona Test Publisher' expired on "},
        {"no osslsigncode",
         {"C:\\good.pfx", test::kPfxPassword, ""},
         "/nonexistent/osslsigncode",
         common::ErrorCode::NotFound,
         "osslsigncode is not installed (install the Debian package osslsigncode)"},
    };
    // Each case builds its own signer with the given tool path. Every refusal must leave no output
    // and Setup.exe unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HostCodeSigner signer(sandbox_.fs(), c.tool);
        const common::Status status = signer.Sign("C:\\Setup.exe", "C:\\Setup.exe.signing", c.key);
        EXPECT_EQ(status.code(), c.code);
        EXPECT_EQ(status.message().rfind(c.message, 0), 0u) << status.message();
        EXPECT_FALSE(sandbox_.HostExists("Setup.exe.signing"));
        EXPECT_EQ(sandbox_.ReadHostFile("Setup.exe"), test::TinyProgram());
    }
}

} // namespace
} // namespace platform::host
