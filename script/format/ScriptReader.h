// script/format/ScriptReader.h: the reader (the heart of LoadIt): the content of a script file applied
// to a model. Scripts are outside input: nothing in them is an error.
#pragma once

#include "script/model/Script.h"

#include <string>
#include <string_view>

namespace script::format {

/// Applies the bytes of an opened script file (Windows-1251; lines end in CR LF, LF or CR) to `script`:
/// - the six lists are emptied; scalar fields and background settings whose section the file lacks keep
///   their values;
/// - lines are read up to "EndScript" or the end; lines 1 and 2 are skipped whatever they hold; a line
///   equal to an option header opens its section; a line of the header form with an unknown key opens a
///   section whose lines are ignored; other lines before the first header are ignored;
/// - single-value sections take every line in turn (the last one wins): texts as they are, an empty font
///   as "Tahoma", "UseUnpak" on exactly the number 1, the other flags by the leading-number rule rounded
///   (a number other than 0 or 1 leaves the flag as it was);
/// - pair sections put the lines of the same parity as the section's first line into the display
///   sequence, the others into the partner sequence; the registry list takes every line, the shortcut
///   list every non-empty line; the background section sets its first 21 lines in file order.
/// Returns the script text the file gives: every line read, "EndScript" included, each followed by CR LF.
std::string ReadScript(std::string_view cp1251Bytes, Script& script);

} // namespace script::format
