// platform/CommandLine.cpp: splitting and joining Windows command lines.
#include "platform/CommandLine.h"

#include <utility>

namespace platform::commandline {

static bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A program name in quotes ends at the next quote, with no escapes; one never closed takes the
// whole line, so nothing is left. For `"a b" x`, the closing quote is at 4, `at` becomes 5 and the
// result is "x".
std::string_view AfterProgramName(std::string_view commandLine) {
    std::size_t at = 0;
    if (!commandLine.empty() && commandLine.front() == '"') {
        const std::size_t close = commandLine.find('"', 1);
        at = close == std::string_view::npos ? commandLine.size() : close + 1;
    } else {
        while (at < commandLine.size() && !IsBlank(commandLine[at]))
            ++at;
    }
    while (at < commandLine.size() && IsBlank(commandLine[at]))
        ++at;
    return commandLine.substr(at);
}

// `inArgument` tells an empty quoted argument from no argument: `""` sets it without adding a
// character, so it yields one empty string.
std::vector<std::string> SplitArguments(std::string_view arguments) {
    std::vector<std::string> result;
    std::string current;
    bool inArgument = false;
    bool inQuotes = false;
    std::size_t i = 0;
    while (i < arguments.size()) {
        const char c = arguments[i];
        // Only blanks and tabs separate; a run of them ends at most one argument.
        if (IsBlank(c) && !inQuotes) {
            if (inArgument)
                result.push_back(std::move(current));
            current.clear();
            inArgument = false;
            ++i;
            continue;
        }
        inArgument = true;
        if (c == '\\') {
            std::size_t count = 0;
            while (i < arguments.size() && arguments[i] == '\\') {
                ++count;
                ++i;
            }
            // Backslashes count only before a quote. For three backslashes and a quote: one
            // backslash, then a literal quote that is consumed. For four: two backslashes, with
            // the quote left for the next pass to toggle grouping.
            const bool beforeQuote = i < arguments.size() && arguments[i] == '"';
            if (!beforeQuote) {
                current.append(count, '\\');
                continue;
            }
            current.append(count / 2, '\\');
            if (count % 2 == 1) {
                current += '"';
                ++i;
            }
            continue;
        }
        if (c == '"') {
            // `""` inside quotes gives one literal quote and keeps the quotes open.
            if (inQuotes && i + 1 < arguments.size() && arguments[i + 1] == '"') {
                current += '"';
                i += 2;
                continue;
            }
            inQuotes = !inQuotes;
            ++i;
            continue;
        }
        current += c;
        ++i;
    }
    if (inArgument)
        result.push_back(std::move(current));
    return result;
}

std::string ForProgram(std::string_view program, std::string_view arguments) {
    // Neither part is escaped or re-quoted here, so `arguments` must already be in command-line
    // form.
    std::string line = "\"" + std::string(program) + "\"";
    if (!arguments.empty())
        line += " " + std::string(arguments);
    return line;
}

} // namespace platform::commandline
