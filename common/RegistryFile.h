// common/RegistryFile.h: registry scripts as this system hands them to the system's registry editor:
// "Windows Registry Editor Version 5.00" text in UTF-16LE after its byte-order mark. The editor reads that
// form alike under every ANSI code page, while a REGEDIT4 file is read in the system's code page, which
// garbles Cyrillic names on a Western system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace common::regfile {

inline constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
/// The header of the 8-bit scripts of older packages.
inline constexpr std::string_view kAnsiHeader = "REGEDIT4";

/// The header, an empty line and `lines` (UTF-8), each ended by CR LF, as the file's bytes. A CR or LF
/// inside a line is written as a blank, so that no value can add lines to the script.
std::string Write(const std::vector<std::string>& lines);

/// The file's bytes for script text already formed (UTF-8, lines ended by CR LF): UTF-16LE after FF FE.
std::string Encode(std::string_view utf8Text);

/// The lines of a script file as UTF-8: UTF-16LE after FF FE, otherwise Windows-1251 (older packages).
std::vector<std::string> ReadLines(std::string_view bytes);

} // namespace common::regfile
