// Tests of cutting a long text into pieces of whole lines: every piece but the last holds the asked
// number of lines, the pieces join to the text, and no piece splits a CR LF.
#include "ui/LinePieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui::test {
namespace {

std::vector<std::wstring> Pieces(const std::wstring& text, int lines) {
    std::vector<std::wstring> pieces;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = LinePieceEnd(std::wstring_view(text), from, lines);
        pieces.push_back(text.substr(from, end - from));
        from = end;
    }
    return pieces;
}

TEST(LinePiecesTest, CutsAfterWholeLines) {
    struct Case {
        std::wstring text;
        int lines;
        std::vector<std::wstring> pieces;
    };
    const Case cases[] = {
        {L"", 2, {}},
        {L"один\r\nдва\r\nтри\r\n", 2, {L"один\r\nдва\r\n", L"три\r\n"}},
        {L"один\r\nдва\r\nтри\r\n", 3, {L"один\r\nдва\r\nтри\r\n"}},
        {L"один\r\nдва\r\nтри", 2, {L"один\r\nдва\r\n", L"три"}},
        {L"без конца строки", 1, {L"без конца строки"}},
        {L"\r\n\r\n\r\n", 1, {L"\r\n", L"\r\n", L"\r\n"}},
        {L"a\nb\nc\n", 2, {L"a\nb\n", L"c\n"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pieces(c.text, c.lines), c.pieces) << c.lines << " lines a piece";
    }
}

TEST(LinePiecesTest, PieceOfTheRestFromAnOffset) {
    const std::string text = "Pakrona 4 Script File\r\nEndScript\r\n";
    EXPECT_EQ(LinePieceEnd(std::string_view(text), 23, 5), text.size());
    EXPECT_EQ(LinePieceEnd(std::string_view(text), text.size(), 5), text.size());
}

} // namespace
} // namespace ui::test
