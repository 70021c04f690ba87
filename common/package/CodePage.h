// common/package/CodePage.h: codepage.dat, the package language marker that the build writes and Setup
// and the uninstaller read.
#pragma once

#include <string>
#include <string_view>

namespace common::package {

enum class Language { Russian, English };

std::string_view ToString(Language language);

inline constexpr std::string_view kRussianMarker = "@@%$$CODEPAGE&&%RUS%@@";
inline constexpr std::string_view kEnglishMarker = "@@%$$CODEPAGE&&%ENG%@@";

/// The one marker line of the language.
std::string WriteCodePage(Language language);

/// Setup's reading: the exact Russian marker on the first line is Russian, any other first line English.
/// A missing or empty file (no first line to read) is Russian; pass "" for a missing file.
Language ReadCodePageForSetup(std::string_view bytes);

/// The uninstaller's reading: only the exact English marker on the first line is English; anything else,
/// a missing or empty file included, is Russian.
Language ReadCodePageForUninstaller(std::string_view bytes);

} // namespace common::package
