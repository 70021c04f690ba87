// Tests of our Authenticode writer: a small program signed through it with a key that OpenSSL holds, the
// way the Windows signer uses the system's key, then checked by our OpenSSL check and by osslsigncode.
#include "platform/Authenticode.h"

#include "platform/host/HostCodeSignature.h"
#include "platform/tests/HostSandbox.h"
#include "platform/tests/TestSigning.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <cstdio>
#include <memory>
#include <string>

namespace platform::authenticode {
namespace {

constexpr const char* kPublisher = test::kTestPublisher;

// Each test gets a fresh sandbox holding the test certificates; the test is skipped when the
// signing tools are missing.
class AuthenticodeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::HasSigningTools())
            GTEST_SKIP() << "osslsigncode or openssl is missing (./pakrona deps)";
        // The certificates go to the sandbox's C: root, where both check_ and osslsigncode (run in
        // that folder) find trusted.pem.
        ASSERT_TRUE(test::CopyTestPki(sandbox_.OnC(""))) << "openssl could not make the test certificates";
    }
    // Runs osslsigncode in the sandbox folder with its output discarded; true only when it exits
    // with status 0.
    bool OsslsigncodeVerifies(const std::string& name) {
        const std::string line = "cd '" + sandbox_.OnC("") +
                                 "' && osslsigncode verify -CAfile trusted.pem -in '" + name +
                                 "' >/dev/null 2>&1";
        return std::system(line.c_str()) == 0;
    }
    /// The signer of certificate NAME, its key held by OpenSSL.
    Signer SignerOf(const std::string& name) {
        std::unique_ptr<BIO, decltype(&BIO_free)> keyFile(
            BIO_new_file(sandbox_.OnC(name + ".key").c_str(), "r"), BIO_free);
        std::unique_ptr<BIO, decltype(&BIO_free)> certificateFile(
            BIO_new_file(sandbox_.OnC(name + ".pem").c_str(), "r"), BIO_free);
        // The key is kept in key_, not in the lambda, so the callback reaches it through the
        // fixture; a later SignerOf call replaces key_, and every signer made earlier then signs
        // with the newest key.
        key_.reset(PEM_read_bio_PrivateKey(keyFile.get(), nullptr, nullptr, nullptr));
        std::unique_ptr<X509, decltype(&X509_free)> certificate(
            PEM_read_bio_X509(certificateFile.get(), nullptr, nullptr, nullptr), X509_free);
        Signer signer;
        unsigned char* der = nullptr;
        // With a null pointer, i2d_X509 allocates the DER buffer itself; the bytes are copied into
        // the signer and the buffer is freed with OPENSSL_free.
        const int size = i2d_X509(certificate.get(), &der);
        signer.certificate.assign(reinterpret_cast<const char*>(der), static_cast<std::size_t>(size));
        OPENSSL_free(der);
        // Signs the already computed SHA-256 digest with PKCS#1 v1.5 padding; the first
        // EVP_PKEY_sign call, given no output buffer, only reports the largest possible signature
        // size.
        signer.signDigest = [this](const crypto::Sha256Digest& digest) -> common::Result<std::string> {
            std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
                EVP_PKEY_CTX_new(key_.get(), nullptr), EVP_PKEY_CTX_free);
            std::size_t size = 0;
            if (EVP_PKEY_sign_init(context.get()) != 1 ||
                EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1 ||
                EVP_PKEY_CTX_set_signature_md(context.get(), EVP_sha256()) != 1 ||
                EVP_PKEY_sign(context.get(), nullptr, &size, digest.data(), digest.size()) != 1)
                return common::Status::Error(common::ErrorCode::Failed, "sign");
            std::string signature(size, '\0');
            if (EVP_PKEY_sign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                              digest.data(), digest.size()) != 1)
                return common::Status::Error(common::ErrorCode::Failed, "sign");
            // The second call stores the actual length in size, so the string is trimmed to it.
            signature.resize(size);
            return signature;
        };
        return signer;
    }

    // sandbox_ is declared before check_ because check_'s initializer uses it, and members are
    // built in declaration order.
    host::HostSandbox sandbox_;
    host::HostCodeSignature check_{sandbox_.fs(), sandbox_.OnC("trusted.pem")};
    // Stays null until the first SignerOf call.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_{nullptr, EVP_PKEY_free};
};

TEST_F(AuthenticodeTest, SignedProgramsVerifyAndSigningAgainReplacesTheSignature) {
    auto signedOnce = SignImage(test::TinyProgram(), SignerOf("good"));
    ASSERT_TRUE(signedOnce.ok()) << signedOnce.status().message();
    sandbox_.WriteHostFile("once.exe", signedOnce.value());
    EXPECT_TRUE(check_.VerifyAndHold("C:\\once.exe", kPublisher).ok());
    EXPECT_TRUE(OsslsigncodeVerifies("once.exe"));

    auto signedTwice = SignImage(signedOnce.value(), SignerOf("good"));
    ASSERT_TRUE(signedTwice.ok()) << signedTwice.status().message();
    sandbox_.WriteHostFile("twice.exe", signedTwice.value());
    EXPECT_TRUE(OsslsigncodeVerifies("twice.exe"));
    // Equal sizes show that signing again replaced the old signature instead of adding a second
    // one.
    EXPECT_EQ(signedTwice.value().size(), signedOnce.value().size());

    // An image with five bytes added to its end must still sign and verify.
    std::string odd = test::TinyProgram() + "12345";
    auto signedOdd = SignImage(odd, SignerOf("good"));
    ASSERT_TRUE(signedOdd.ok());
    sandbox_.WriteHostFile("odd.exe", signedOdd.value());
    EXPECT_TRUE(OsslsigncodeVerifies("odd.exe"));
}

TEST_F(AuthenticodeTest, ATimeStampOfTheAuthorityIsCarriedAndARefusalIsTold) {
    // Returns the authority's address, or an empty string when it did not start.
    const std::string authority = test::StartTimeStampAuthority(sandbox_.OnC(""));
    ASSERT_FALSE(authority.empty()) << "the test time stamp authority did not start";
    Signer signer = SignerOf("good");
    // The callback writes the request to query.tsq, posts it with curl and reads back reply.tsr;
    // with -f, curl exits non-zero on an HTTP error, which becomes the "no answer" failure.
    signer.timeStamp = [this, &authority](const crypto::Sha256Digest& digest) -> common::Result<std::string> {
        sandbox_.WriteHostFile("query.tsq", TimeStampRequest(digest));
        const std::string post = "cd '" + sandbox_.OnC("") +
                                 "' && curl -sf --data-binary @query.tsq -H 'Content-Type: "
                                 "application/timestamp-query' -o reply.tsr " +
                                 authority;
        if (std::system(post.c_str()) != 0)
            return common::Status::Error(common::ErrorCode::Failed, "no answer");
        return TimeStampToken(sandbox_.ReadHostFile("reply.tsr"));
    };
    auto stamped = SignImage(test::TinyProgram(), signer);
    ASSERT_TRUE(stamped.ok()) << stamped.status().message();
    sandbox_.WriteHostFile("stamped.exe", stamped.value());
    EXPECT_TRUE(check_.VerifyAndHold("C:\\stamped.exe", kPublisher).ok());
    // grep succeeds only when osslsigncode reports the time stamp's signature as verified against
    // the same trusted.pem.
    const std::string verify =
        "cd '" + sandbox_.OnC("") +
        "' && osslsigncode verify -CAfile trusted.pem -TSA-CAfile trusted.pem -in stamped.exe"
        " 2>&1 | grep -q 'Timestamp Server Signature verification: ok'";
    EXPECT_EQ(std::system(verify.c_str()), 0);

    // A reply carrying status 2 must be refused with a message that names the status, and text
    // that is not a reply at all must fail as well.
    EXPECT_EQ(TimeStampToken(std::string("\x30\x05\x30\x03\x02\x01\x02", 7)).status().message(),
              "the time stamp authority refused the request (status 2)");
    EXPECT_FALSE(TimeStampToken("junk").ok());
}

TEST_F(AuthenticodeTest, RefusesWhatItCannotSign) {
    // Input that is not a program is refused.
    EXPECT_FALSE(SignImage("plain text", SignerOf("good")).ok());
    auto signedImage = SignImage(test::TinyProgram(), SignerOf("good"));
    ASSERT_TRUE(signedImage.ok());
    // Data after the signature would not be covered by the new one.
    EXPECT_FALSE(SignImage(signedImage.value() + "tail", SignerOf("good")).ok());
    // When signDigest fails, SignImage passes the callback's message through unchanged.
    Signer failing = SignerOf("good");
    failing.signDigest = [](const crypto::Sha256Digest&) -> common::Result<std::string> {
        return common::Status::Error(common::ErrorCode::AccessDenied, "no key");
    };
    EXPECT_EQ(SignImage(test::TinyProgram(), failing).status().message(), "no key");
}

} // namespace
} // namespace platform::authenticode
