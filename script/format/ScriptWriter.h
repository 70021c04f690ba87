// script/format/ScriptWriter.h: the writer: the script text of a model, as the script tab shows it and a
// script file holds it.
#pragma once

#include "script/model/Script.h"

#include <string>
#include <string_view>

namespace script::format {

/// The header line, an empty line, the fifteen sections in file order and "EndScript", joined by CR LF,
/// with no line end after "EndScript". UTF-8. Texts are written as held; a line break inside a text
/// (which no single-line field should hold) is written as a blank, so that no text can add lines.
std::string WriteScriptText(const Script& script);

/// The bytes of a script file (or the temporary script file) for a script text: the text followed by
/// CR LF, in Windows-1251.
std::string ScriptFileBytes(std::string_view scriptText);

} // namespace script::format
