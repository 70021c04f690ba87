// script/editor/TextSearch.h: finding a text in the script text as the find commands do. Positions count
// from 1 in characters as the text box counts them (UTF-16 code units, CR LF as two).
#pragma once

#include "platform/Environment.h"
#include "ui/Controls.h"

#include <string_view>

namespace script::search {

/// The position of the first occurrence of `word` in `text` at or after position `start`; 0 when there is
/// none, when `word` is empty or `start` lies past the text. Unless `matchCase`, letter case is ignored by
/// the rules of the user's locale that `env` applies.
int Find(std::string_view text, std::string_view word, int start, bool matchCase, platform::Environment& env);

/// The length of a text in characters.
int Length(std::string_view text);

/// Selects `length` characters of the box's text from `position`, and shows them.
void Select(ui::TextBox& box, int position, int length);

/// Find in the box's text; when found, selects the occurrence. Returns its position, or 0.
int FindAndSelect(ui::TextBox& box, std::string_view word, int start, bool matchCase,
                  platform::Environment& env);

} // namespace script::search
