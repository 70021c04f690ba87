// ui/LinePieces.h: long texts cut into pieces of whole lines, and the lines that changed between two
// texts, for windows that take a long text a piece at a time or only the lines that changed.
#pragma once

#include <cstddef>
#include <string_view>

namespace ui {

/// The end of the piece that starts at `from` and holds `lines` lines (each with its line end) or the
/// rest of the text, whichever is shorter. A piece never ends between the CR and the LF of a line end.
template <class Char>
std::size_t LinePieceEnd(std::basic_string_view<Char> text, std::size_t from, int lines) {
    std::size_t end = from;
    for (int line = 0; line < lines && end < text.size(); ++line) {
        const std::size_t lineFeed = text.find(Char('\n'), end);
        end = lineFeed == std::basic_string_view<Char>::npos ? text.size() : lineFeed + 1;
    }
    return end;
}

/// The whole lines that differ between two texts: [start, beforeEnd) of `before` became [start, afterEnd)
/// of `after`; what lies before `start` and after the two ends is the same in both.
struct ChangedLines {
    std::size_t start = 0;
    std::size_t beforeEnd = 0;
    std::size_t afterEnd = 0;
};

template <class Char>
ChangedLines FindChangedLines(std::basic_string_view<Char> before, std::basic_string_view<Char> after) {
    std::size_t start = 0;
    const std::size_t shorter = before.size() < after.size() ? before.size() : after.size();
    while (start < shorter && before[start] == after[start])
        ++start;
    while (start > 0 && after[start - 1] != Char('\n'))
        --start;
    std::size_t same = 0; // characters the two ends have in common
    while (same < shorter - start && before[before.size() - 1 - same] == after[after.size() - 1 - same])
        ++same;
    std::size_t afterEnd = after.size() - same;
    while (afterEnd < after.size() && afterEnd > start && after[afterEnd - 1] != Char('\n'))
        ++afterEnd;
    same = after.size() - afterEnd;
    return {start, before.size() - same, afterEnd};
}

} // namespace ui
