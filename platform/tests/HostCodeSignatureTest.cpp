// Tests of the Authenticode check on Linux: a small PE file signed with osslsigncode by certificates that
// openssl makes for the test, one root trusted and one not.
#include "platform/host/HostCodeSignature.h"

#include "platform/tests/HostSandbox.h"
#include "platform/tests/TestSigning.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace platform::host {
namespace {

// The publisher name every case is checked against.
constexpr const char* kPublisher = test::kTestPublisher;

class HostCodeSignatureTest : public ::testing::Test {
  protected:
    // Skips when the signing tools are missing; otherwise it writes the unsigned tiny.exe and the
    // test certificates into the sandbox's C: folder.
    void SetUp() override {
        if (!test::HasSigningTools())
            GTEST_SKIP() << "osslsigncode or openssl is missing (./pakrona deps)";
        sandbox_.WriteHostFile("tiny.exe", test::TinyProgram());
        ASSERT_TRUE(test::CopyTestPki(sandbox_.OnC(""))) << "openssl could not make the test certificates";
    }

    // signer names both the .pem certificate and the .key file of one test identity; out receives
    // a copy of tiny.exe signed with SHA-256.
    void Sign(const std::string& out, const std::string& signer) {
        Run("osslsigncode sign -certs " + signer + ".pem -key " + signer +
            ".key -h sha256 -in tiny.exe -out " + out);
    }
    void Run(const std::string& commands) {
        // Runs in the sandbox's C: folder with all output of the grouped commands discarded; only
        // the exit status is checked.
        const std::string line = "cd '" + sandbox_.OnC("") + "' && { " + commands + "; } >/dev/null 2>&1";
        ASSERT_EQ(std::system(line.c_str()), 0) << commands;
    }

    HostSandbox sandbox_;
    // Trusts only the roots in trusted.pem.
    HostCodeSignature signature_{sandbox_.fs(), sandbox_.OnC("trusted.pem")};
};

TEST_F(HostCodeSignatureTest, AcceptsOnlyAnUnchangedFileOfTheExpectedPublisherUnderATrustedRoot) {
    Sign("good.exe", "good");
    Sign("other.exe", "other");
    Sign("unknown.exe", "unknown");
    std::string tampered = sandbox_.ReadHostFile("good.exe");
    // One byte of the signed image is changed after signing.
    tampered[0x200] = static_cast<char>(0x90);
    sandbox_.WriteHostFile("tampered.exe", tampered);
    // The signed file stays intact but gets bytes added at its end.
    sandbox_.WriteHostFile("appended.exe", sandbox_.ReadHostFile("good.exe") + "more");

    // Only good.exe is expected to pass: tiny.exe is unsigned, and the others are signed by
    // another identity or altered after signing.
    const struct {
        const char* file;
        bool valid;
    } cases[] = {
        {"C:\\good.exe", true},     {"C:\\tiny.exe", false},     {"C:\\other.exe", false},
        {"C:\\unknown.exe", false}, {"C:\\tampered.exe", false}, {"C:\\appended.exe", false},
    };
    for (const auto& c : cases) {
        auto held = signature_.VerifyAndHold(c.file, kPublisher);
        EXPECT_EQ(held.ok(), c.valid) << c.file << ": " << held.status().message();
    }
}

} // namespace
} // namespace platform::host
