// platform/host/HostCodeSignature.h: the Authenticode check on Linux with OpenSSL, against the root
// certificates of a PEM file, for the native tests.
#pragma once

#include "platform/CodeSignature.h"
#include "platform/FileSystem.h"

#include <string>

namespace platform::host {

class HostCodeSignature final : public CodeSignature {
  public:
    /// `fs` is borrowed. `trustedRootsPem` is a host path of the roots this check trusts.
    HostCodeSignature(FileSystem& fs, std::string trustedRootsPem);
    /// Checks as on Windows (SHA-256 image digests only). Linux cannot keep others from writing a file: the
    /// result holds it open, which is all the hold means here.
    common::Result<std::unique_ptr<HeldFile>> VerifyAndHold(std::string_view path,
                                                            std::string_view publisher) override;

  private:
    FileSystem& fs_;
    std::string trustedRootsPem_;
};

} // namespace platform::host
