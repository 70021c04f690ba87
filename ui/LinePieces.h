// ui/LinePieces.h: long texts cut into pieces of whole lines, for windows that take a long text a piece
// at a time.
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

} // namespace ui
