// tools/pakbuild/host/MaskArguments.cpp: a mask's folder is mapped, its last component kept as written.
#include "tools/pakbuild/host/MaskArguments.h"

#include "platform/CommandLine.h"

#include <string>

namespace pakbuild {

common::Result<std::unique_ptr<platform::RunningProcess>>
MaskArguments::Start(std::string_view program, std::string_view arguments, std::string_view workingDirectory,
                     platform::WindowMode mode) {
    std::string mapped;
    for (const std::string& word : platform::commandline::SplitArguments(arguments)) {
        std::string argument = word;
        const std::size_t slash = word.find_last_of('\\');
        const bool isMask = word.find_first_of("*?") != std::string::npos;
        if (isMask && slash != std::string::npos && fs_.IsMappedDrive(word)) {
            auto folder = fs_.HostPath(word.substr(0, slash));
            if (folder.ok())
                argument = folder.value() + "/" + word.substr(slash + 1);
        }
        if (!mapped.empty())
            mapped += ' ';
        // Words are joined by single spaces, and a word holding a space is quoted again so it
        // stays one argument.
        mapped += argument.find(' ') == std::string::npos ? argument : "\"" + argument + "\"";
    }
    return inner_.Start(program, mapped, workingDirectory, mode);
}

} // namespace pakbuild
