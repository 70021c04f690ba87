// tools/rar/Tool.cpp: command line in, exit code out; a bad command line gets the short usage.
#include "tools/rar/Tool.h"

namespace rar {

ExitCode RunTool(Program program, const std::vector<std::string>& words, Environment& environment) {
    auto options = ParseCommandLine(program, words);
    if (!options.ok()) {
        environment.console.PrintError(options.status().message());
        std::string usage = Usage(program);
        usage.pop_back();
        environment.console.PrintError(usage);
        return ExitCode::Usage;
    }
    switch (options.value().command) {
    case Command::Add:
        return AddFiles(options.value(), environment);
    case Command::Extract:
    case Command::Test:
        return ExtractFiles(options.value(), environment);
    case Command::List:
        return ListEntries(options.value(), environment);
    }
    return ExitCode::Fatal;
}

} // namespace rar
