// tools/pakbuild/PakBuild.h: the command-line builder: a script built into its package by the same build
// code as the document window's, with the windows answered headless.
#pragma once

#include "common/Status.h"
#include "common/package/CodePage.h"
#include "platform/CodeSigner.h"
#include "platform/Platform.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pakbuild {

inline constexpr int kExitOk = 0;
inline constexpr int kExitErrors = 1;
inline constexpr int kExitUsage = 2;

extern const std::string_view kUsage;

struct Options {
    std::string script;
    std::string output;                 // the output folder field; empty: the default package folder
    std::optional<std::string> toolDir; // empty: the program's default tool folder
    common::package::Language language = common::package::Language::Russian;
    std::vector<std::pair<char, std::string>> drives; // --drive X=HOSTFOLDER, in order
    std::string signCertificate;                      // --sign CERT.pfx; empty: no signing
    std::string signPasswordFile;                     // --sign-password-file; empty: no password
    std::string timeStampUrl;                         // --timestamp URL
    std::string singleFile;                           // --single-file FILE: also the package in one file
};

/// Parses the words after the program name; the error text says what is wrong.
common::Result<Options> ParseArguments(const std::vector<std::string>& args);

/// Loads the script as the document window's LoadIt does and builds it. Every compile message goes to
/// `out` as it is added; problems outside the build (an unreadable script, a message box) go to `err`.
/// With a certificate, `signer` signs the package's programs. Returns kExitOk when the summary counts no
/// errors and every program is signed as asked, kExitErrors otherwise, kExitUsage when the script or the
/// password file cannot be read.
int Build(const Options& options, const std::string& toolFolder, platform::Platform& platform,
          platform::CodeSigner& signer, const std::function<void(const std::string&)>& out,
          const std::function<void(const std::string&)>& err);

} // namespace pakbuild
