// tools/pakscript/PakScript.h: the pakscript commands, apart from the program's entry points: "fmt" prints
// a script in the writer's form, "show" prints its model as JSON.
#pragma once

#include "common/Status.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pakscript {

inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 1;
inline constexpr int kExitUnreadable = 2;

/// What a run prints and how it ends: standard output as bytes (Windows-1251 for fmt, UTF-8 for show),
/// standard error as UTF-8.
struct Outcome {
    std::string out;
    std::string err;
    int exitCode = kExitOk;
};

/// Reads a whole file; the entry points give it the platform's file access.
using FileReader = std::function<common::Result<std::string>(std::string_view path)>;

/// Runs `pakscript fmt FILE` or `pakscript show FILE` (`args` without the program name). The file is read
/// as the document window's LoadIt reads it, into a new script. An unreadable file ends with exit code 2
/// and a message; a wrong command line with exit code 1 and the usage.
Outcome Run(const std::vector<std::string>& args, const FileReader& readFile);

} // namespace pakscript
