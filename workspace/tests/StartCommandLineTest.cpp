// workspace/tests/StartCommandLineTest.cpp: the script path of Pakstudio's command line.
#include "workspace/StartCommandLine.h"

#include <gtest/gtest.h>

namespace workspace {
namespace {

TEST(StartCommandLineTest, PathOfEachCommandLine) {
    const struct {
        std::string_view commandLine;
        std::string_view path;
    } cases[] = {
        {"C:\\a.scp", "C:\\a.scp"},
        {"/compile C:\\a.scp", "C:\\a.scp"},
        {"-compile C:\\a.scp", "C:\\a.scp"},
        {"/compileC:\\a.scp", "C:\\a.scp"},
        // The switch is exact in case; anything else is part of the path.
        {"/COMPILE C:\\a.scp", "/COMPILE C:\\a.scp"},
        // Blanks inside a path need no quotes; only the ends are trimmed.
        {"  C:\\Мои скрипты\\пример 1.scp  ", "C:\\Мои скрипты\\пример 1.scp"},
        // A quoted path, as shortcuts and the command prompt pass it, opens too.
        {"\"C:\\Мои скрипты\\пример 1.scp\"", "C:\\Мои скрипты\\пример 1.scp"},
        {"/compile \"C:\\x y.scp\"", "C:\\x y.scp"},
        // A lone quote or a quote inside stays as typed.
        {"\"", "\""},
        {"C:\\a \"b\".scp", "C:\\a \"b\".scp"},
        {"", ""},
        {"/compile", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScriptPathOf(c.commandLine), c.path) << c.commandLine;
}

} // namespace
} // namespace workspace
