// platform/CodeSignature.h: the system's code-signature check of a program file, which keeps the file
// from being changed between the check and its start.
#pragma once

#include "common/Status.h"

#include <memory>
#include <string_view>

namespace platform {

/// A checked file held open against writing, renaming and deleting until this object is destroyed.
class HeldFile {
  public:
    virtual ~HeldFile() = default;
};

class CodeSignature {
  public:
    virtual ~CodeSignature() = default;
    /// Opens the program file `path` against writing, renaming and deleting, then checks that it carries a
    /// valid Authenticode signature that chains to a root the system trusts and whose signer certificate
    /// names `publisher` as its subject's common name. The file stays held while the result lives, so
    /// that the program started from it is the one checked.
    virtual common::Result<std::unique_ptr<HeldFile>> VerifyAndHold(std::string_view path,
                                                                    std::string_view publisher) = 0;
};

} // namespace platform
