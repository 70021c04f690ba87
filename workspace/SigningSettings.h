// workspace/SigningSettings.h: the user's choice of signing in the application settings: whether the
// build signs, the certificate file and the time stamp authority. The password is never stored.
#pragma once

#include "platform/AppSettings.h"

#include <optional>
#include <string>
#include <string_view>

namespace workspace::signing {

inline constexpr std::string_view kSection = "SIGNING";
inline constexpr std::string_view kSignKey = "SIGN";               // "1" signs, "0" does not
inline constexpr std::string_view kCertificateKey = "CERTIFICATE"; // the .pfx file
inline constexpr std::string_view kTimeStampKey = "TIMESTAMP";     // the authority's address, or empty

struct Choice {
    std::string certificate;
    std::string timeStampUrl;
};

/// The certificate and time stamp authority when the build is to sign; none otherwise.
inline std::optional<Choice> ReadChoice(platform::AppSettings& settings) {
    const std::string certificate = settings.GetText(kSection, kCertificateKey, "");
    if (settings.GetNumber(kSection, kSignKey, 0) != 1 || certificate.empty())
        return std::nullopt;
    return Choice{certificate, settings.GetText(kSection, kTimeStampKey, "")};
}

} // namespace workspace::signing
