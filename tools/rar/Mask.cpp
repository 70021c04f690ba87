// tools/rar/Mask.cpp: wildcard matching over code points, with backtracking to the last "*" only.
#include "tools/rar/Mask.h"

#include "common/Utf16.h"
#include "common/WinPath.h"

#include <string>

namespace rar::mask {

// Folding and matching work on code points, so "?" takes one whole character however many bytes it
// has.
static std::u32string CodePoints(std::string_view utf8) {
    std::u32string points;
    for (std::size_t at = 0; at < utf8.size();)
        points += common::utf16::NextCodePoint(utf8, at);
    return points;
}

bool HasWildcards(std::string_view mask) {
    return mask.find_first_of("*?") != std::string_view::npos;
}

// On a mismatch, the last "*" takes one more name character and matching resumes just after it;
// trailing "*"s then match nothing. For "AB.TXT" and "*.TXT", the star takes "AB" before ".TXT"
// matches.
static bool MatchesPoints(const std::u32string& name, const std::u32string& mask) {
    std::size_t n = 0;
    std::size_t m = 0;
    std::size_t starAt = std::u32string::npos;
    std::size_t resumeAt = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == U'?' || mask[m] == name[n])) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == U'*') {
            starAt = m++;
            resumeAt = n;
        } else if (starAt != std::u32string::npos) {
            m = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == U'*')
        ++m;
    return m == mask.size();
}

bool Matches(std::string_view name, std::string_view mask) {
    // Both sides are upper-cased first, so the comparison ignores case.
    const std::u32string foldedName = CodePoints(common::winpath::ToUpper(name));
    const std::u32string foldedMask = CodePoints(common::winpath::ToUpper(mask));
    if (MatchesPoints(foldedName, foldedMask))
        return true;
    // "x.*" also names "x", which has no extension at all.
    const bool endsWithAnyExtension = foldedMask.size() >= 2 && foldedMask.ends_with(U".*");
    return endsWithAnyExtension && MatchesPoints(foldedName, foldedMask.substr(0, foldedMask.size() - 2));
}

} // namespace rar::mask
