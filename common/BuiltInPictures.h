// common/BuiltInPictures.h: the names of the pictures built into Setup.exe and Unpak.exe
// (apps/pictures).
#pragma once

namespace common::pictures {

inline constexpr const char* kWizard = "WIZARD";
inline constexpr const char* kWarning = "WARNING";
inline constexpr const char* kInformation = "INFORMATION";
inline constexpr const char* kError = "ERROR";
inline constexpr const char* kConfig = "CONFIG";
inline constexpr const char* kQuestion = "QUESTION";
inline constexpr const char* kReport = "REPORT";
inline constexpr const char* kLogo = "LOGO";

} // namespace common::pictures
