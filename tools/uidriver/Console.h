// tools/uidriver/Console.h: output to the standard handles as UTF-8 bytes. wprintf under Wine drops
// everything from the first non-ASCII character when the output is a pipe.
#pragma once

#include <string_view>

namespace uidriver {

/// Writes the text and a line end to standard output.
void PrintLine(std::string_view utf8);

/// Writes "uidriver: <text>" and a line end to standard error.
void PrintError(std::string_view utf8);

/// Writes the text and a line end to standard error.
void PrintErrorLine(std::string_view utf8);

} // namespace uidriver
