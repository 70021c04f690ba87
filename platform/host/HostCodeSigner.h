// platform/host/HostCodeSigner.h: signing on Linux with osslsigncode (Debian's package of that name),
// after OpenSSL has opened the certificate file, so that a wrong password or an expired certificate is
// told as such.
#pragma once

#include "platform/CodeSigner.h"
#include "platform/host/HostFileSystem.h"

#include <string>

namespace platform::host {

class HostCodeSigner final : public CodeSigner {
  public:
    /// `fs` is borrowed. `tool` is the osslsigncode program: a path, or a name looked up in PATH.
    explicit HostCodeSigner(HostFileSystem& fs, std::string tool = "osslsigncode");
    /// The password reaches osslsigncode in a file only its owner may read, removed afterwards.
    common::Status Sign(std::string_view program, std::string_view signedCopy,
                        const SigningKey& key) override;

  private:
    HostFileSystem& fs_;
    std::string tool_;
};

} // namespace platform::host
