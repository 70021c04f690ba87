// common/package/Warnings.cpp: writing and reading the custom warning file.
#include "common/package/Warnings.h"

#include "common/LeadingNumber.h"
#include "common/LineFile.h"
#include "common/package/NumberField.h"

#include <cstddef>
#include <vector>

namespace common::package {

namespace {

// Unlike the shortcut reader's trimming, this strips tabs as well as spaces.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Unlike linefile::SplitLines, a line end at the very end gives an empty last line: the text "a" + CR LF
// was written as "a" and an empty line, and reads back with its line break.
std::vector<std::string> TextLines(std::string_view text) {
    // Starting with one empty line makes an empty text give one empty line, and "a\r\nb" give "a"
    // and "b".
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            lines.back().push_back(c);
            continue;
        }
        // CR LF counts as one break, while a lone CR or LF each count as one, so "a\n\rb" gives
        // "a", "" and "b".
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        lines.emplace_back();
    }
    return lines;
}

} // namespace

int WarningStyle(WarningIcon icon, WarningButtons buttons) {
    // Icon values are multiples of 16 and button values lie from 0 to 4, so the sum keeps both:
    // Question 32 plus YesNo 4 is 36.
    return static_cast<int>(icon) + static_cast<int>(buttons);
}

std::string WriteWarnings(const CustomWarning& warning) {
    std::vector<std::string> lines = {warning.title,
                                      FormatNumberField(WarningStyle(warning.icon, warning.buttons)),
                                      std::string(kWarningBeginMarker)};
    for (std::string& line : TextLines(warning.text))
        lines.push_back(std::move(line));
    lines.emplace_back(kWarningEndMarker);
    // Only the version is trimmed, of blanks and tabs; title and text lines are written as they
    // are.
    lines.emplace_back(TrimBlanks(warning.version));
    lines.emplace_back(warning.showBefore ? "1" : "0");
    return linefile::WriteLines(lines);
}

std::optional<WarningFile> ReadWarnings(std::string_view bytes) {
    const std::vector<std::string> lines = linefile::ReadLines(bytes);
    if (lines.empty())
        return std::nullopt;
    WarningFile warning;
    // A one-line file still yields a warning whose title is that line; its style stays 0.
    warning.title = lines[0];
    if (lines.size() > 1)
        warning.style = LeadingWholeNumber(lines[1]);
    // The text starts at index 3, after the title, the style and the unchecked begin marker line.
    std::size_t i = 3;
    for (; i < lines.size(); ++i) {
        if (lines[i] == kWarningEndMarker) {
            warning.hasEndMarker = true;
            break;
        }
        // Lines after the first are joined by CR LF, the inverse of TextLines.
        if (i > 3)
            warning.text += "\r\n";
        warning.text += lines[i];
    }
    // The version is taken only after a found end marker; without one the text runs to the file's
    // end and the version stays empty.
    if (warning.hasEndMarker && i + 1 < lines.size())
        warning.version = lines[i + 1];
    // The flag comes from the last line whatever it holds, so without an end marker it is read
    // from the last text line, and in a one-line file from the title.
    warning.showBefore = LeadingNumber(lines.back()) == 1.0;
    return warning;
}

} // namespace common::package
