// common/tests/SwitchesTest.cpp: the switches of unattended runs as administrators type them and as
// deployment tools quote them, and every form that must be refused.
#include "common/Switches.h"

#include <gtest/gtest.h>

namespace common {
namespace {

struct Case {
    const char* commandLine;
    SwitchSet set;
    bool silent;
    const char* destination; // nullptr: none
    const char* error;       // nullptr: none
};

TEST(SwitchesTest, CommandLines) {
    const Case cases[] = {
        {"", SwitchSet::Install, false, nullptr, nullptr},
        {"/S", SwitchSet::Install, true, nullptr, nullptr},
        {"  /s  ", SwitchSet::Install, true, nullptr, nullptr},
        {"/S /D=C:\\My App", SwitchSet::Install, true, "C:\\My App", nullptr},
        {"/D=C:\\Мои программы\\Приложение v. 1.0 ", SwitchSet::Install, false,
         "C:\\Мои программы\\Приложение v. 1.0", nullptr},
        {"/S /D=\"C:\\My App\"", SwitchSet::Install, true, "C:\\My App", nullptr},
        {"/S \"/D=C:\\My App\"", SwitchSet::Install, true, "C:\\My App", nullptr},
        {"/S /d=D:\\", SwitchSet::Install, true, "D:\\", nullptr},
        // /D= takes the rest of the line: what looks like a switch after it is part of the folder.
        {"/D=C:\\a /S", SwitchSet::Install, false, "C:\\a /S", nullptr},
        {"/S /D=", SwitchSet::Install, true, "", "/D="},
        {"/S /X", SwitchSet::Install, true, nullptr, "/X"},
        {"/SILENT", SwitchSet::Install, false, nullptr, "/SILENT"},
        {"-S", SwitchSet::Install, false, nullptr, "-S"},
        {"/S /TYPE=huge", SwitchSet::Install, true, nullptr, "/TYPE=huge"},
        {"/S /LOG=", SwitchSet::Install, true, nullptr, "/LOG="},
        {"/S /TYPE=full /COMPONENTS=Docs", SwitchSet::Install, true, nullptr,
         "/COMPONENTS= without /TYPE=custom"},
        {"/S", SwitchSet::Maintenance, true, nullptr, nullptr},
        {"-unpak /S", SwitchSet::Maintenance, true, nullptr, nullptr},
        {"/S /D=C:\\a", SwitchSet::Maintenance, true, "C:\\a", "/D=C:\\a"},
        {"/S /TYPE=full", SwitchSet::Maintenance, true, nullptr, "/TYPE=full"},
        {"/S", SwitchSet::Uninstaller, true, nullptr, nullptr},
        {"-unpak", SwitchSet::Uninstaller, false, nullptr, "-unpak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        const Switches switches = ParseSwitches(c.commandLine, c.set);
        EXPECT_EQ(switches.silent, c.silent);
        EXPECT_EQ(switches.destination.has_value(), c.destination != nullptr);
        if (c.destination && switches.destination) {
            EXPECT_EQ(*switches.destination, c.destination);
        }
        EXPECT_EQ(switches.error, c.error ? c.error : "");
    }
}

TEST(SwitchesTest, EveryInstallSwitchInAnyCaseAndOrder) {
    const Switches switches =
        ParseSwitches("/norestart /Log=\"C:\\Журналы\\setup log.txt\" /progress /type=CUSTOM "
                      "\"/components=Docs, Главный компонент,,Extras\" /s",
                      SwitchSet::Install);
    EXPECT_EQ(switches.error, "");
    EXPECT_TRUE(switches.silent);
    EXPECT_TRUE(switches.progress);
    EXPECT_TRUE(switches.noRestart);
    EXPECT_EQ(switches.logFile, "C:\\Журналы\\setup log.txt");
    EXPECT_EQ(switches.type, SetupKind::Custom);
    // A comma ends a name; blanks around it go, and a blank inside a quoted word stays.
    EXPECT_EQ(switches.components, (std::vector<std::string>{"Docs", "Главный компонент", "Extras"}));
    // Unquoted, a blank ends the switch: the rest is no switch at all.
    EXPECT_EQ(ParseSwitches("/s /COMPONENTS=Docs, Extras", SwitchSet::Install).error, "Extras");
}

TEST(SwitchesTest, ComponentsAloneMeanACustomSetup) {
    EXPECT_EQ(ParseSwitches("/S /COMPONENTS=Docs", SwitchSet::Install).type, SetupKind::Custom);
    EXPECT_EQ(ParseSwitches("/S /TYPE=typical", SwitchSet::Install).type, SetupKind::Typical);
    EXPECT_FALSE(ParseSwitches("/S", SwitchSet::Install).type.has_value());
}

} // namespace
} // namespace common
