// platform/CommandLine.h: Windows command lines taken apart and put together the way Windows programs
// and CreateProcess expect, so that both platform implementations agree on them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::commandline {

/// The command line after the program name and the blanks behind it: a program name in quotes ends
/// at the next quote, any other at the first blank or tab.
std::string_view AfterProgramName(std::string_view commandLine);

/// The arguments as the C run-time of a Windows program splits them: blanks and tabs separate
/// outside quotes, quotes group, "" inside quotes is one quote, and backslashes escape only a quote
/// (2n backslashes + quote: n backslashes and a grouping quote; 2n+1: n backslashes and a quote).
std::vector<std::string> SplitArguments(std::string_view arguments);

/// The command line to start `program` with: the program path in quotes, then a blank and the
/// arguments as given (no blank when there are none).
std::string ForProgram(std::string_view program, std::string_view arguments);

} // namespace platform::commandline
