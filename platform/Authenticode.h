// platform/Authenticode.h: an Authenticode signature written into a Windows program: the image digest, the
// PKCS#7 signed data around it and the certificate table, for a platform whose system signs only digests.
#pragma once

#include "common/Status.h"
#include "platform/Crypto.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::authenticode {

struct Signer {
    std::string certificate;        // DER of the signing certificate
    std::vector<std::string> chain; // DER of the further certificates the signature carries
    /// The RSA PKCS#1 v1.5 signature (big-endian bytes) of a SHA-256 digest with the certificate's key.
    std::function<common::Result<std::string>(const crypto::Sha256Digest&)> signDigest;
    /// Empty: no time stamp. Otherwise the RFC 3161 time stamp token (a DER ContentInfo) over the
    /// SHA-256 digest of the given signature value.
    std::function<common::Result<std::string>(const crypto::Sha256Digest&)> timeStamp;
};

/// `image` signed by `signer`: a signature it carried before is replaced.
common::Result<std::string> SignImage(std::string image, const Signer& signer);

/// The DER of an RFC 3161 time stamp request for `digest` (SHA-256) that asks for the authority's
/// certificate.
std::string TimeStampRequest(const crypto::Sha256Digest& digest);
/// The token of a DER time stamp response, or why the authority refused.
common::Result<std::string> TimeStampToken(const std::string& response);

} // namespace platform::authenticode
