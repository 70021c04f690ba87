// Tests of cutting a long text into pieces of whole lines: every piece but the last holds the asked
// number of lines, the pieces join to the text, and no piece splits a CR LF; and of finding the whole
// lines that changed between two texts.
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

TEST(LinePiecesTest, ChangedLinesAreWholeLinesBetweenWhatStaysTheSame) {
    struct Case {
        std::wstring before;
        std::wstring after;
        std::wstring removed; // the lines of `before` that go
        std::wstring added;   // the lines of `after` that come in their place
    };
    const Case cases[] = {
        {L"а\r\nб\r\nв\r\n", L"а\r\nб\r\nв\r\n", L"", L""},
        {L"а\r\nбыло\r\nв\r\n", L"а\r\nстало\r\nв\r\n", L"было\r\n", L"стало\r\n"},
        {L"а\r\nфайл.dll\r\nв\r\n", L"а\r\nфайл.exe\r\nв\r\n", L"файл.dll\r\n", L"файл.exe\r\n"},
        {L"а\r\nв\r\n", L"а\r\nб\r\nв\r\n", L"", L"б\r\n"},
        {L"а\r\nб\r\nв\r\n", L"а\r\nв\r\n", L"б\r\n", L""},
        {L"", L"а\r\nб\r\n", L"", L"а\r\nб\r\n"},
        {L"а\r\nб\r\n", L"", L"а\r\nб\r\n", L""},
        {L"x\r\nx\r\n", L"x\r\n", L"x\r\n", L""}, // what stays the same is not counted twice
        {L"а\r\nб", L"а\r\nбв", L"б", L"бв"},     // a last line without its line end
        {L"а\r\nб\r\n", L"а\r\nб\r\r\n", L"б\r\n", L"б\r\r\n"},
        {L"строка\r\n", L"строки\r\n", L"строка\r\n", L"строки\r\n"},
    };
    for (const Case& c : cases) {
        const ChangedLines changed =
            FindChangedLines(std::wstring_view(c.before), std::wstring_view(c.after));
        EXPECT_EQ(c.before.substr(0, changed.start), c.after.substr(0, changed.start));
        EXPECT_EQ(c.before.substr(changed.beforeEnd), c.after.substr(changed.afterEnd));
        EXPECT_EQ(c.before.substr(changed.start, changed.beforeEnd - changed.start), c.removed);
        EXPECT_EQ(c.after.substr(changed.start, changed.afterEnd - changed.start), c.added);
    }
}

} // namespace
} // namespace ui::test
