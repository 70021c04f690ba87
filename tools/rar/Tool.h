// tools/rar/Tool.h: one run of rar or unrar: the command line in, the work done, the exit code out.
#pragma once

#include "tools/rar/CommandLine.h"
#include "tools/rar/Console.h"
#include "tools/rar/ExitCode.h"
#include "tools/rar/Storage.h"

#include <atomic>
#include <string>
#include <vector>

namespace rar {

struct Environment {
    Storage& storage;
    Console& console;
    /// Set from outside (Ctrl+C) to stop at the next chunk; the run then cleans up and ends with UserBreak.
    const std::atomic<bool>& cancelled;
};

/// Runs the words after the program-name slot.
ExitCode RunTool(Program program, const std::vector<std::string>& words, Environment& environment);

ExitCode AddFiles(const Options& options, Environment& environment);
/// The commands e and t: t reads and checks every entry without writing anything.
ExitCode ExtractFiles(const Options& options, Environment& environment);
ExitCode ListEntries(const Options& options, Environment& environment);

} // namespace rar
