// tools/pakscript/ScriptJson.h: a script model as JSON, for scripts and CI that check what a script holds.
#pragma once

#include "script/model/Script.h"

#include <string>
#include <string_view>

namespace pakscript {

/// One object keyed by the script file's option keys, in file order: texts as strings, flags as 0 or 1,
/// pair lists as {"display": [...], "partner": [...]} (an odd pair section shows as a shorter partner
/// array), line lists as arrays, and the background settings as an object keyed by their control names.
/// Indented by two blanks, one value per line, ending with a line end. UTF-8.
std::string ScriptToJson(const script::Script& script);

/// A JSON string literal: quotes, backslashes and control characters escaped, everything else as is.
std::string JsonString(std::string_view utf8);

} // namespace pakscript
