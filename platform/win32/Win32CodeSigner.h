// platform/win32/Win32CodeSigner.h: signing on Windows with the system's own cryptography, no SDK: the
// certificate file imported with PFXImportCertStore, the digest signed by the system's RSA provider, the
// signature written by our Authenticode writer, a time stamp fetched over WinHTTP.
#pragma once

#include "platform/CodeSigner.h"
#include "platform/FileSystem.h"
#include "platform/win32/Win32Http.h"

namespace platform::win32 {

class Win32CodeSigner final : public CodeSigner {
  public:
    /// Both are borrowed.
    Win32CodeSigner(FileSystem& fs, Win32Http& http) : fs_(fs), http_(http) {}
    common::Status Sign(std::string_view program, std::string_view signedCopy,
                        const SigningKey& key) override;

  private:
    FileSystem& fs_;
    Win32Http& http_;
};

} // namespace platform::win32
