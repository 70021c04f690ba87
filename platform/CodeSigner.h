// platform/CodeSigner.h: signing a program file with Authenticode and the user's own certificate.
#pragma once

#include "common/Status.h"

#include <string>
#include <string_view>

namespace platform {

struct SigningKey {
    std::string certificate;  // the certificate with its private key, a PKCS#12 (.pfx) file
    std::string password;     // the certificate file's password: a secret, never logged or shown
    std::string timeStampUrl; // the RFC 3161 time stamp authority; empty: no time stamp
};

class CodeSigner {
  public:
    virtual ~CodeSigner() = default;
    /// Writes `signedCopy` as `program` signed with `key` (SHA-256). Refuses a certificate that is not
    /// valid now. On failure `signedCopy` may stay partial; `program` is never changed.
    virtual common::Status Sign(std::string_view program, std::string_view signedCopy,
                                const SigningKey& key) = 0;
};

} // namespace platform
