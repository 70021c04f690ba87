// tools/uidriver/Text.h: UTF-16 to UTF-8 conversion, text files, and the shaping of texts for line-based
// output.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace uidriver {

std::string ToUtf8(std::wstring_view text);
/// The text of a UTF-8 file, without a final line end; none when it cannot be read.
std::optional<std::wstring> ReadUtf8File(const std::wstring& path);

/// CR, LF and TAB as \r, \n and \t, so that a text stays inside one column of one line.
std::string EscapeForColumn(std::string_view text);

/// CR LF pairs as LF, so that shell scripts compare multi-line texts without stray CRs.
std::string UnixLineEnds(std::string_view text);

} // namespace uidriver
