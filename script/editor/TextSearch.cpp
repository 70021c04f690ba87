// script/editor/TextSearch.cpp: the search of the find commands, in UTF-16 code units.
#include "script/editor/TextSearch.h"

#include "common/Utf16.h"

#include <cstddef>
#include <string>

namespace script::search {

namespace {

// The byte offset in UTF-8 text of the character at `units` UTF-16 code units from its start.
std::size_t ByteOffset(std::string_view text, int units) {
    // Walks whole code points and counts two units for a character above U+FFFF. For "a", a
    // four-byte character and "b" with units 3, the walk stops at byte 5. A count that ends inside
    // such a pair runs on past the whole character.
    std::size_t pos = 0;
    int counted = 0;
    while (pos < text.size() && counted < units) {
        const char32_t c = common::utf16::NextCodePoint(text, pos);
        counted += c > 0xFFFF ? 2 : 1;
    }
    // When the count passes the end of the text, the result is the text's size.
    return pos;
}

} // namespace

int Find(std::string_view text, std::string_view word, int start, bool matchCase,
         platform::Environment& env) {
    if (word.empty())
        return 0;
    // Both texts are compared in UTF-16, so the index found is already a text box position less
    // one.
    const std::u16string haystack =
        common::utf16::FromUtf8(matchCase ? std::string(text) : env.UpperCase(text));
    const std::u16string needle =
        common::utf16::FromUtf8(matchCase ? std::string(word) : env.UpperCase(word));
    // Start 0 and start 1 both search from the first unit; start 5 searches from index 4.
    const std::size_t from = start > 1 ? static_cast<std::size_t>(start - 1) : 0;
    if (from >= haystack.size())
        return 0;
    const std::size_t at = haystack.find(needle, from);
    // An index of 4 is returned as position 5.
    return at == std::u16string::npos ? 0 : static_cast<int>(at) + 1;
}

int Length(std::string_view text) {
    return static_cast<int>(common::utf16::FromUtf8(text).size());
}

void Select(ui::TextBox& box, int position, int length) {
    const std::string& text = box.Text();
    // Position and length are counted in UTF-16 units, but SetSelection is given byte offsets. The
    // end is counted from the start, so the text before the start is walked only once.
    const std::size_t start = ByteOffset(text, position - 1);
    const std::size_t end = start + ByteOffset(std::string_view(text).substr(start), length);
    box.SetSelection(static_cast<int>(start), static_cast<int>(end - start));
}

int FindAndSelect(ui::TextBox& box, std::string_view word, int start, bool matchCase,
                  platform::Environment& env) {
    const int found = Find(box.Text(), word, start, matchCase, env);
    // This is the length of the word as typed, not of its upper-cased form.
    if (found != 0)
        Select(box, found, Length(word));
    return found;
}

} // namespace script::search
