// platform/host/Wildcard.cpp: wildcard matching over code points, so that "?" takes one letter of any script.
#include "platform/host/Wildcard.h"

#include "common/WinPath.h"

#include <cstddef>
#include <string>
#include <vector>

namespace platform::host {

// Splits UTF-8 into code points; a stray byte stands for itself so that no text is lost.
static std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> points;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (i + length > text.size())
            length = 1;
        char32_t point = length == 1 ? lead : lead & (0xFFu >> (length + 1));
        for (std::size_t k = 1; k < length; ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += length;
    }
    return points;
}

static bool Matches(const std::vector<char32_t>& name, const std::vector<char32_t>& pattern) {
    // Greedy matching with one backtrack point: the last "*" seen.
    std::size_t n = 0, p = 0;
    std::size_t starPattern = std::string::npos, starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            starPattern = p++;
            starName = n;
        } else if (starPattern != std::string::npos) {
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
    if (pattern == "*.*")
        pattern = "*";
    const std::vector<char32_t> upperName = CodePoints(common::winpath::ToUpper(name));
    if (Matches(upperName, CodePoints(common::winpath::ToUpper(pattern))))
        return true;
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*")
        return Matches(upperName,
                       CodePoints(common::winpath::ToUpper(pattern.substr(0, pattern.size() - 2))));
    return false;
}

} // namespace platform::host
