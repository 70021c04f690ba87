// common/LineFile.h: the line-oriented text files of scripts and packages: Windows-1251 bytes, one item per
// line, lines ended by CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace common::linefile {

/// Splits at CR LF, and also at a lone LF or a lone CR (files edited by other tools). A missing end of the
/// last line is accepted; a final line end adds no empty line. Empty text gives no lines; blank lines are
/// kept.
std::vector<std::string> SplitLines(std::string_view utf8Text);

/// Decodes Windows-1251 bytes and splits them into lines.
std::vector<std::string> ReadLines(std::string_view cp1251Bytes);

/// Joins the lines with CR LF, after the last line too when `finalLineEnd` is set; no lines give "".
/// A CR or LF inside a line is written as a blank, so that no line can add lines to the file.
std::string JoinLines(const std::vector<std::string>& lines, bool finalLineEnd = true);

/// Joins the lines as JoinLines does and encodes them in Windows-1251.
std::string WriteLines(const std::vector<std::string>& lines, bool finalLineEnd = true);

} // namespace common::linefile
