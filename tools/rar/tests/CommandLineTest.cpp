// tools/rar/tests/CommandLineTest.cpp: the exact command lines Pakstudio and Setup pass (first word in the
// program-name slot, split as a Windows program splits them), the forms a person types, and bad input,
// whose messages never repeat the password.
#include "tools/rar/CommandLine.h"

#include "platform/CommandLine.h"

#include <gtest/gtest.h>

namespace rar {
namespace {

// Goes into the builder's and Setup's lines straight after -hp, with no space, and each case
// compares it verbatim with options.password.
constexpr std::string_view kPassword = "Pk4Arc7Xq2Lm9";

// The words a Windows program sees after its program-name slot.
std::vector<std::string> WindowsWords(std::string_view commandLine) {
    // AfterProgramName drops the first word of the line, so the leading -y of every test line
    // fills the program-name slot and is never parsed; SplitArguments then splits the rest,
    // keeping quoted paths with spaces as one word each.
    return platform::commandline::SplitArguments(platform::commandline::AfterProgramName(commandLine));
}

TEST(CommandLine, TakesTheBuildersLine) {
    // The backslashes are single in the line itself; the quotes keep each spaced path one word,
    // and the pattern setup*.00 must reach files unexpanded, as one entry.
    const std::string line = "-y -m5 -hp" + std::string(kPassword) +
                             " a \"C:\\Program Files\\My App\\Out Dir\\setup.rar\" \"C:\\Program Files\\My "
                             "App\\Out Dir\\setup*.00\"";
    auto options = ParseCommandLine(Program::Rar, WindowsWords(line));
    ASSERT_TRUE(options.ok()) << options.status().ToString();
    EXPECT_EQ(options.value().command, Command::Add);
    EXPECT_EQ(options.value().archive, "C:\\Program Files\\My App\\Out Dir\\setup.rar");
    EXPECT_EQ(options.value().files,
              std::vector<std::string>{"C:\\Program Files\\My App\\Out Dir\\setup*.00"});
    EXPECT_EQ(options.value().password, kPassword);
    // -hp sets the password and hidden headers together, whereas -p alone leaves encryptHeaders
    // false, as the usual forms below show.
    EXPECT_TRUE(options.value().encryptHeaders);
}

TEST(CommandLine, TakesSetupsLine) {
    struct Case {
        std::string line;
        std::string archive;
        std::string destination;
    };
    const std::string start = "-y -hp" + std::string(kPassword) + " -y e ";
    // The paths cover a plain folder, a drive root and a Cyrillic folder, whose UTF-8 bytes must
    // come through the split and the parse unchanged.
    const Case cases[] = {
        {start + "\"C:\\Pkg\\setup.rar\" \"C:\\WINDOWS\\TEMP\\~PK400SET_tmp\"", "C:\\Pkg\\setup.rar",
         "C:\\WINDOWS\\TEMP\\~PK400SET_tmp"},
        // A package on a drive root.
        {start + "\"D:\\setup.rar\" \"C:\\Temp\\~PK400SET_tmp\"", "D:\\setup.rar", "C:\\Temp\\~PK400SET_tmp"},
        {start + "\"C:\\Мои файлы\\setup.rar\" \"C:\\Temp\\~PK400SET_tmp\"", "C:\\Мои файлы\\setup.rar",
         "C:\\Temp\\~PK400SET_tmp"},
    };
    for (const Case& c : cases) {
        auto options = ParseCommandLine(Program::Unrar, WindowsWords(c.line));
        ASSERT_TRUE(options.ok()) << c.line << ": " << options.status().ToString();
        EXPECT_EQ(options.value().command, Command::Extract);
        EXPECT_EQ(options.value().archive, c.archive);
        EXPECT_EQ(options.value().destination, c.destination);
        EXPECT_EQ(options.value().password, kPassword);
        EXPECT_EQ(options.value().overwrite, Overwrite::Always);
    }
}

TEST(CommandLine, TakesTheUsualForms) {
    struct Case {
        Program program;
        std::vector<std::string> words;
        Command command;
        std::string password;
        bool encryptHeaders;
        Overwrite overwrite;
    };
    // Commands and switches are taken in any case (A, -HP, -M3) and on either side of the command,
    // while the password keeps its case; -hpX with -pX of equal value stays accepted, -p- means no
    // password, -o+ and -o- choose Always and Never, and Rar also extracts.
    const Case cases[] = {
        {Program::Rar, {"a", "-hpX1", "arc.rar", "f1", "f2"}, Command::Add, "X1", true, Overwrite::Ask},
        {Program::Rar, {"A", "-pX1", "arc.rar", "*.txt"}, Command::Add, "X1", false, Overwrite::Ask},
        {Program::Rar,
         {"-HPMixedCase", "a", "arc.rar", "f"},
         Command::Add,
         "MixedCase",
         true,
         Overwrite::Ask},
        {Program::Rar, {"-m0", "-M3", "a", "arc.rar", "f"}, Command::Add, "", false, Overwrite::Ask},
        {Program::Rar, {"-hpX", "-pX", "a", "arc.rar", "f"}, Command::Add, "X", true, Overwrite::Ask},
        {Program::Unrar, {"e", "-pX1", "arc.rar", "out"}, Command::Extract, "X1", false, Overwrite::Ask},
        {Program::Unrar, {"e", "arc.rar"}, Command::Extract, "", false, Overwrite::Ask},
        {Program::Unrar, {"e", "-o+", "arc.rar"}, Command::Extract, "", false, Overwrite::Always},
        {Program::Unrar, {"e", "-o-", "-p-", "arc.rar"}, Command::Extract, "", false, Overwrite::Never},
        {Program::Unrar, {"l", "arc.rar"}, Command::List, "", false, Overwrite::Ask},
        {Program::Unrar, {"t", "-hpП@роль", "arc.rar"}, Command::Test, "П@роль", true, Overwrite::Ask},
        {Program::Rar, {"e", "arc.rar", "out"}, Command::Extract, "", false, Overwrite::Ask},
    };
    for (const Case& c : cases) {
        auto options = ParseCommandLine(c.program, c.words);
        ASSERT_TRUE(options.ok()) << c.words[0] << ": " << options.status().ToString();
        EXPECT_EQ(options.value().command, c.command);
        // Every case uses arc.rar as its archive, so this one check covers the whole table.
        EXPECT_EQ(options.value().archive, "arc.rar");
        EXPECT_EQ(options.value().password, c.password);
        EXPECT_EQ(options.value().encryptHeaders, c.encryptHeaders);
        EXPECT_EQ(options.value().overwrite, c.overwrite);
    }
}

TEST(CommandLine, TakesTheMethodAndSolidSwitches) {
    // With no -m the method comes out as 3 and isSolid false; -S and -M1 show that case does not
    // matter and that switches may follow the command.
    const std::pair<std::vector<std::string>, std::pair<unsigned, bool>> cases[] = {
        {{"a", "arc.rar", "f"}, {3, false}},
        {{"-m5", "-s", "a", "arc.rar", "f"}, {5, true}},
        {{"a", "-S", "-M1", "arc.rar", "f"}, {1, true}},
    };
    for (const auto& [words, expected] : cases) {
        auto options = ParseCommandLine(Program::Rar, words);
        ASSERT_TRUE(options.ok()) << options.status().ToString();
        EXPECT_EQ(options.value().method, expected.first);
        EXPECT_EQ(options.value().isSolid, expected.second);
    }
}

TEST(CommandLine, EndsSwitchesAtTwoDashes) {
    // Without the two dashes, "-odd name.txt" would be read as a switch rather than a file.
    auto options = ParseCommandLine(Program::Rar, {"a", "arc.rar", "--", "-odd name.txt"});
    ASSERT_TRUE(options.ok());
    EXPECT_EQ(options.value().files, std::vector<std::string>{"-odd name.txt"});
}

TEST(CommandLine, RefusesBadInputWithoutRepeatingThePassword) {
    const std::string secret = "S3cretPassw0rd";
    // The bad lines are: nothing; a switch with no command; an unknown command; no archive; an
    // empty archive; Add with no files; extra words after the destination or the list archive;
    // unknown switches carrying the secret; empty -hp and -p; two differing passwords; a
    // 128-character password; and an unknown -m9.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"-y"},
        {"x", "arc.rar"},
        {"e"},
        {"e", ""},
        {"a", "-hp" + secret, "arc.rar"},
        {"e", "-hp" + secret, "arc.rar", "one", "two"},
        {"l", "-p" + secret, "arc.rar", "more"},
        {"-z" + secret, "e", "arc.rar"},
        {"--hp" + secret, "e", "arc.rar"},
        {"-hp", "e", "arc.rar"},
        {"-p", "e", "arc.rar"},
        {"-hp" + secret, "-pOther", "e", "arc.rar"},
        {"-hp" + std::string(128, 'x'), "e", "arc.rar"},
        {"-m9", "e", "arc.rar"},
    };
    for (const std::vector<std::string>& words : bad) {
        auto options = ParseCommandLine(Program::Rar, words);
        ASSERT_FALSE(options.ok()) << (words.empty() ? "(empty)" : words[0]);
        EXPECT_EQ(options.status().message().find(secret), std::string::npos) << options.status().message();
        // This also catches a message that echoes the switch text from the secret's second
        // character on, for example after taking its first letter as part of the switch.
        EXPECT_EQ(options.status().message().find(secret.substr(1)), std::string::npos);
    }
}

TEST(CommandLine, AcceptsPasswordsUpTo127Characters) {
    EXPECT_TRUE(ParseCommandLine(Program::Unrar, {"-hp" + std::string(127, 'x'), "e", "a.rar"}).ok());
    // 127 Cyrillic letters are 254 bytes but 127 characters.
    std::string cyrillic;
    for (int i = 0; i < 127; ++i)
        cyrillic += "ж";
    EXPECT_TRUE(ParseCommandLine(Program::Unrar, {"-hp" + cyrillic, "e", "a.rar"}).ok());
    // 128 such letters, 256 bytes, are refused, just as 128 x's are in the bad lines above.
    EXPECT_FALSE(ParseCommandLine(Program::Unrar, {"-hp" + cyrillic + "ж", "e", "a.rar"}).ok());
}

TEST(CommandLine, UnrarDoesNotAdd) {
    EXPECT_FALSE(ParseCommandLine(Program::Unrar, {"a", "arc.rar", "f"}).ok());
    // The letter a with two spaces on each side picks out the command's line in the usage text, so
    // Unrar's usage must leave Add out as well as refuse it.
    EXPECT_NE(Usage(Program::Rar).find("  a  "), std::string::npos);
    EXPECT_EQ(Usage(Program::Unrar).find("  a  "), std::string::npos);
}

} // namespace
} // namespace rar
