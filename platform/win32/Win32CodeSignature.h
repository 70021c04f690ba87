// platform/win32/Win32CodeSignature.h: the Authenticode check through WinVerifyTrust, with the signer
// certificate and its chain taken from the trust provider's state.
#pragma once

#include "platform/CodeSignature.h"

namespace platform::win32 {

class Win32CodeSignature final : public CodeSignature {
  public:
    common::Result<std::unique_ptr<HeldFile>> VerifyAndHold(std::string_view path,
                                                            std::string_view publisher) override;
};

} // namespace platform::win32
