// common/Switches.cpp: reading the switches of an unattended run.
#include "common/Switches.h"

namespace common {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (AsciiUpper(text[i]) != AsciiUpper(prefix[i]))
            return false;
    return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The folder of /D=: the rest of the line, with the quotes that programs put around a switch or its value.
std::string DestinationOf(std::string_view rest) {
    const bool isQuotedSwitch = rest.front() == '"';
    rest = TrimBlanks(rest.substr(isQuotedSwitch ? 4 : 3));
    const bool isQuotedValue = !isQuotedSwitch && !rest.empty() && rest.front() == '"';
    if (isQuotedValue)
        rest.remove_prefix(1);
    if ((isQuotedSwitch || isQuotedValue) && !rest.empty() && rest.back() == '"')
        rest.remove_suffix(1);
    return std::string(TrimBlanks(rest));
}

// One blank-separated word from `at`; quotes group blanks into it and are dropped.
std::string NextWord(std::string_view text, std::size_t& at) {
    std::string word;
    bool isQuoted = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            isQuoted = !isQuoted;
            continue;
        }
        if (IsBlank(c) && !isQuoted)
            break;
        word += c;
    }
    return word;
}

std::optional<SetupKind> TypeNamed(std::string_view name) {
    if (EqualsNoCase(name, "typical"))
        return SetupKind::Typical;
    if (EqualsNoCase(name, "full"))
        return SetupKind::Full;
    if (EqualsNoCase(name, "custom"))
        return SetupKind::Custom;
    return std::nullopt;
}

std::vector<std::string> SplitNames(std::string_view list) {
    std::vector<std::string> names;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view name = TrimBlanks(list.substr(0, comma));
        if (!name.empty())
            names.emplace_back(name);
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    return names;
}

// Applies one word; false when it is no switch of the set or its value is wrong.
bool ApplyWord(std::string_view word, SwitchSet allowed, Switches& switches) {
    if (EqualsNoCase(word, "/S")) {
        switches.silent = true;
        return true;
    }
    if (StartsWithNoCase(word, "/LOG=")) {
        switches.logFile = std::string(word.substr(5));
        return !switches.logFile.empty();
    }
    // The removal switch may stand anywhere on a maintenance line, after "endset" too.
    if (allowed == SwitchSet::Maintenance)
        return EqualsNoCase(word, "-unpak") || EqualsNoCase(word, "/unpak");
    if (allowed == SwitchSet::Uninstaller)
        return false;
    if (EqualsNoCase(word, "/PROGRESS")) {
        switches.progress = true;
        return true;
    }
    if (EqualsNoCase(word, "/NORESTART")) {
        switches.noRestart = true;
        return true;
    }
    if (StartsWithNoCase(word, "/TYPE=")) {
        switches.type = TypeNamed(word.substr(6));
        return switches.type.has_value();
    }
    if (StartsWithNoCase(word, "/COMPONENTS=")) {
        switches.components = SplitNames(word.substr(12));
        return true;
    }
    return false;
}

} // namespace

Switches ParseSwitches(std::string_view text, SwitchSet allowed) {
    Switches switches;
    std::size_t at = 0;
    while (switches.error.empty()) {
        while (at < text.size() && IsBlank(text[at]))
            ++at;
        if (at == text.size())
            break;
        const std::string_view rest = text.substr(at);
        if (StartsWithNoCase(rest, "/D=") || StartsWithNoCase(rest, "\"/D=")) {
            switches.destination = DestinationOf(rest);
            if (allowed != SwitchSet::Install || switches.destination->empty())
                switches.error = std::string(rest);
            break;
        }
        const std::size_t start = at;
        const std::string word = NextWord(text, at);
        if (!ApplyWord(word, allowed, switches))
            switches.error = std::string(text.substr(start, at - start));
    }
    // Components are chosen in a Custom setup only; a list names one unless another type is asked for.
    if (switches.error.empty() && switches.components) {
        if (!switches.type)
            switches.type = SetupKind::Custom;
        else if (*switches.type != SetupKind::Custom)
            switches.error = "/COMPONENTS= without /TYPE=custom";
    }
    return switches;
}

} // namespace common
