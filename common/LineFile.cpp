// common/LineFile.cpp: splitting and joining CR LF lines, and the Windows-1251 file form.
#include "common/LineFile.h"

#include "common/Cp1251.h"

#include <cstddef>

namespace common::linefile {

// Each CR or LF closes the text since `start` as one line, and a CR directly followed by LF is
// consumed as a single break, so "a\r\nb" gives {"a","b"} but "a\n\rb" gives {"a","","b"}.
std::vector<std::string> SplitLines(std::string_view utf8Text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t pos = 0;
    while (pos < utf8Text.size()) {
        const char c = utf8Text[pos];
        if (c != '\r' && c != '\n') {
            ++pos;
            continue;
        }
        lines.emplace_back(utf8Text.substr(start, pos - start));
        ++pos;
        if (c == '\r' && pos < utf8Text.size() && utf8Text[pos] == '\n')
            ++pos;
        start = pos;
    }
    // Only a non-empty remainder becomes the last line, which is why a trailing break adds no
    // empty line.
    if (start < utf8Text.size())
        lines.emplace_back(utf8Text.substr(start));
    return lines;
}

std::vector<std::string> ReadLines(std::string_view cp1251Bytes) {
    return SplitLines(cp1251::ToUtf8(cp1251Bytes));
}

std::string JoinLines(const std::vector<std::string>& lines, bool finalLineEnd) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += "\r\n";
        for (const char c : lines[i])
            out.push_back(c == '\r' || c == '\n' ? ' ' : c);
    }
    // Checking `lines.empty()` keeps an empty list at "" instead of a lone CR LF.
    if (finalLineEnd && !lines.empty())
        out += "\r\n";
    return out;
}

std::string WriteLines(const std::vector<std::string>& lines, bool finalLineEnd) {
    // Encoding runs after joining, so the separators pass through the same conversion as the text.
    return cp1251::FromUtf8(JoinLines(lines, finalLineEnd));
}

} // namespace common::linefile
