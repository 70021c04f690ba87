// common/package/CodePage.cpp: the language marker file.
#include "common/package/CodePage.h"

#include "common/LineFile.h"

namespace common::package {

// Only a value outside the two enumerators, such as one cast from an integer, falls through to
// "unknown".
std::string_view ToString(Language language) {
    switch (language) {
    case Language::Russian:
        return "Russian";
    case Language::English:
        return "English";
    }
    return "unknown";
}

// English writes the English marker; every other value writes the Russian marker.
std::string WriteCodePage(Language language) {
    return linefile::WriteLines(
        {std::string(language == Language::English ? kEnglishMarker : kRussianMarker)});
}

Language ReadCodePageForSetup(std::string_view bytes) {
    const std::vector<std::string> lines = linefile::ReadLines(bytes);
    // Empty bytes give no lines, so a missing file reads as Russian here, but any unknown first
    // line reads as English.
    if (lines.empty() || lines.front() == kRussianMarker)
        return Language::Russian;
    return Language::English;
}

Language ReadCodePageForUninstaller(std::string_view bytes) {
    const std::vector<std::string> lines = linefile::ReadLines(bytes);
    // Unlike Setup's reading, an unknown first line falls to Russian; the two readers agree only
    // on the two exact markers and on empty input.
    return !lines.empty() && lines.front() == kEnglishMarker ? Language::English : Language::Russian;
}

} // namespace common::package
