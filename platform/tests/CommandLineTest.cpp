// platform/tests/CommandLineTest.cpp: Windows command-line splitting, the program-name rule and joining.
#include "platform/CommandLine.h"

#include <gtest/gtest.h>

namespace platform::commandline {
namespace {

// One command line and the arguments it must split into.
struct SplitCase {
    const char* line;
    std::vector<std::string> arguments;
};

// Quotes group text and are dropped, and "" gives an empty argument. Backslashes are literal
// unless a quote follows them: then each pair gives one backslash and an odd last one escapes the
// quote. A doubled quote inside quotes gives one quote, and an open quote runs to the end of the
// line.
TEST(CommandLine, SplitArgumentsFollowsRunTimeRules) {
    const SplitCase cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"a b\tc", {"a", "b", "c"}},
        {"  lead  trail  ", {"lead", "trail"}},
        {"\"C:\\Program Files\\x.exe\" /s", {"C:\\Program Files\\x.exe", "/s"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"\"", {""}},
        {"x \"\" y", {"x", "", "y"}},
        {"C:\\dir\\ file", {"C:\\dir\\", "file"}},
        {"\"C:\\dir\\\\\" next", {"C:\\dir\\", "next"}},
        {"a\\\\\\\"b", {"a\\\"b"}},
        {"\\\"quoted\\\"", {"\"quoted\""}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"unterminated arg", {"unterminated arg"}},
        {"-pPk4 \"Папка с файлами\\\\\"", {"-pPk4", "Папка с файлами\\"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(SplitArguments(c.line), c.arguments) << c.line;
}

// The program name ends at the first blank, or at the closing quote when the line starts with one,
// even if text follows straight after ("x y"); the blanks after the name are skipped but trailing
// blanks are kept.
TEST(CommandLine, AfterProgramNameSkipsNameAndBlanks) {
    const std::pair<const char*, const char*> cases[] = {
        {"setup.exe", ""},
        {"setup.exe -maintain startset C:\\pk endset", "-maintain startset C:\\pk endset"},
        {"\"C:\\Program Files\\Setup.exe\"   a  b ", "a  b "},
        {"\"C:\\a b\\x.exe\"x y", "x y"},
        {"\"unterminated", ""},
        {"prog\t\targ", "arg"},
        {"", ""},
    };
    for (const auto& [line, rest] : cases)
        EXPECT_EQ(AfterProgramName(line), rest) << line;
}

// The program path is always quoted, and the arguments follow after one space exactly as given;
// with no arguments the result is the quoted path alone.
TEST(CommandLine, ForProgramQuotesThePath) {
    EXPECT_EQ(ForProgram("C:\\Windows\\regedit.exe", "/s \"C:\\a b.reg\""),
              "\"C:\\Windows\\regedit.exe\" /s \"C:\\a b.reg\"");
    EXPECT_EQ(ForProgram("C:\\x.exe", ""), "\"C:\\x.exe\"");
}

TEST(CommandLine, ForProgramRoundTripsThroughTheProgramNameRule) {
    const std::string line = ForProgram("C:\\Program Files\\Pakrona 4.0\\Rar.exe", "a -ep1 x.rar");
    EXPECT_EQ(AfterProgramName(line), "a -ep1 x.rar");
}

} // namespace
} // namespace platform::commandline
