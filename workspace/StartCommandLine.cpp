// workspace/StartCommandLine.cpp: the command-line rule.
#include "workspace/StartCommandLine.h"

namespace workspace {

namespace {

// Only spaces are stripped, not tabs. Text made only of spaces gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::string ScriptPathOf(std::string_view commandLine) {
    std::string_view path = commandLine;
    if (path.starts_with("/compile") || path.starts_with("-compile"))
        path.remove_prefix(8);
    path = Trimmed(path);
    // Quotes come off only when both ends have one; a lone quote stays.
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
        path = Trimmed(path.substr(1, path.size() - 2));
    return std::string(path);
}

} // namespace workspace
