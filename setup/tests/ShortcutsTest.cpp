// Tests of the shortcuts of shell.ini: path variables, targets, window styles and the links made.
#include "setup/Shortcuts.h"
#include "setup/tests/SetupFixture.h"

namespace setup::testing {
namespace {

// The three values the cases below expect for $targetpath, $programfiles and $windir, given to
// PathVariables in that order.
const PathVariables kVariables{"D:\\Apps\\My App", "C:\\Program Files", "C:\\WINDOWS"};

// Variable names match in any case, and the text after the variable is kept. When several
// variables appear, $targetpath is tried before $windir and the text before the chosen one is
// dropped, so "$windir\$targetpath" gives only the target path. Text with no variable, the empty
// text included, gives std::nullopt rather than the text unchanged.
TEST(ReplacePathVariableTest, FirstVariableOfTheFixedOrderCounts) {
    struct Case {
        std::string_view text;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"$targetpath", "D:\\Apps\\My App"},
        {"$TargetPath\\bin", "D:\\Apps\\My App\\bin"},
        {"$programfiles\\Common", "C:\\Program Files\\Common"},
        {"$WINDIR\\notepad.exe", "C:\\WINDOWS\\notepad.exe"},
        {"$windir\\$targetpath", "D:\\Apps\\My App"},
        {"app.exe", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplacePathVariable(c.text, kVariables), c.expected) << c.text;
    // An empty program-files value falls back to C:\Program Files and an empty Windows value to
    // C:\WINDOWS.
    const PathVariables unset{"D:\\x", "", ""};
    EXPECT_EQ(ReplacePathVariable("$programfiles", unset), "C:\\Program Files");
    EXPECT_EQ(ReplacePathVariable("$windir\\a", unset), "C:\\WINDOWS\\a");
}

TEST(LinkWindowStyleTest, TypesMapToShowCommands) {
    // "0", "1" and "2" map to the Windows show commands 1, 7 and 3 (normal, minimized without
    // activation, maximized). Another number such as "5" passes through as it is, and empty or
    // non-numeric text gives 1.
    const std::pair<std::string_view, int> cases[] = {{"0", 1}, {"1", 7}, {"2", 3},
                                                      {"5", 5}, {"", 1},  {"x", 1}};
    for (const auto& [type, style] : cases)
        EXPECT_EQ(LinkWindowStyle(type), style) << type;
}

// The target is the folder joined under the target path, with the name last. A name starting with
// a variable is resolved instead of being placed under the target path, so "$windir" plus
// "system32" gives C:\WINDOWS\system32. An empty folder adds no segment.
TEST(ShortcutTargetTest, ObjectNameAndLocation) {
    struct Case {
        std::string name;
        std::string folder;
        std::string expected;
    };
    const Case cases[] = {
        {"app.exe", "bin", "D:\\Apps\\My App\\bin\\app.exe"},
        {"$windir", "system32", "C:\\WINDOWS\\system32"},
        {"app.exe", "", "D:\\Apps\\My App\\app.exe"},
        {"$windir\\notepad.exe", "", "C:\\WINDOWS\\notepad.exe"},
    };
    for (const Case& c : cases) {
        // Only the two target fields are set; every other field keeps its default.
        common::package::Shortcut shortcut;
        shortcut.targetName = c.name;
        shortcut.targetFolder = c.folder;
        EXPECT_EQ(ShortcutTarget(shortcut, kVariables), c.expected) << c.name;
    }
}

class CreateShortcutsTest : public SetupFixture {
  protected:
    // A failed read fails the test but returns an empty ShellLink, so the field checks that follow
    // still run instead of calling value() on an error.
    platform::ShellLink Link(const std::string& path) {
        auto link = platform::host::HostShell::ReadLink(fs_, path);
        EXPECT_TRUE(link.ok()) << path;
        return link.ok() ? link.value() : platform::ShellLink{};
    }
};

// Each line is comma-separated: location letter, group, link name, target name, target folder, a
// sixth field, icon, working directory, window type and description. A lone space stands for an
// empty field. D goes to the Desktop, P to a group folder under Programs, X to Programs itself and
// A to Startup.
TEST_F(CreateShortcutsTest, EveryFieldReachesTheLink) {
    CreateShortcuts(shell_, fs_,
                    "D, ,My Program,app.exe, ,Ctrl+Alt+P,app.exe,$targetpath,0,Starts the program\r\n"
                    "P,My Firm,Help,help.txt,docs, , ,docs,2,Read me, please, now \r\n"
                    "X, ,Next to Help,$windir\\notepad.exe, , , , ,1, \r\n"
                    "A, ,Tray,tray.exe, , , ,$TARGETPATH\\bin,1,\r\n",
                    kVariables);
    const std::string desktop = shell_.SpecialFolder("Desktop");
    platform::ShellLink first = Link(desktop + "\\My Program.lnk");
    EXPECT_EQ(first.target, "D:\\Apps\\My App\\app.exe");
    EXPECT_EQ(first.workingDirectory, "D:\\Apps\\My App");
    EXPECT_EQ(first.showCommand, 1);
    EXPECT_EQ(first.hotKey, 0);
    EXPECT_EQ(first.iconPath, "app.exe");
    EXPECT_EQ(first.description, "Starts the program");

    // The group field becomes a subfolder of Programs.
    const std::string firm = shell_.SpecialFolder("Programs") + "\\My Firm";
    platform::ShellLink help = Link(firm + "\\Help.lnk");
    EXPECT_EQ(help.target, "D:\\Apps\\My App\\docs\\help.txt");
    // A working directory without a variable is stored as written, not resolved under the target
    // path.
    EXPECT_EQ(help.workingDirectory, "docs");
    EXPECT_EQ(help.showCommand, 3);
    // The description is the rest of the line, commas included, with its trailing space trimmed.
    EXPECT_EQ(help.description, "Read me, please, now");
    EXPECT_EQ(help.iconPath, "");

    platform::ShellLink notepad = Link(shell_.SpecialFolder("Programs") + "\\Next to Help.lnk");
    EXPECT_EQ(notepad.target, "C:\\WINDOWS\\notepad.exe");
    EXPECT_EQ(notepad.showCommand, 7);

    platform::ShellLink tray = Link(shell_.SpecialFolder("Startup") + "\\Tray.lnk");
    // $TARGETPATH in upper case is resolved like the lower-case form.
    EXPECT_EQ(tray.workingDirectory, "D:\\Apps\\My App\\bin");
}

// A letter outside the known ones places the link on the Desktop rather than skipping the line.
TEST_F(CreateShortcutsTest, UnknownFirstLocationIsTheDesktop) {
    CreateShortcuts(shell_, fs_, "Q, ,First,a.exe, , , , ,0,\r\n", kVariables);
    EXPECT_EQ(Link(shell_.SpecialFolder("Desktop") + "\\First.lnk").target, "D:\\Apps\\My App\\a.exe");
}

// Fields missing from a short line count as empty, so the window type falls back to 1. "D, ,Two",
// which has no target name, points at the target path with a trailing backslash.
TEST_F(CreateShortcutsTest, ShortLineHasItsMissingFieldsEmpty) {
    CreateShortcuts(shell_, fs_, "S,Tools,Short,app.exe\r\nD, ,Two\r\n", kVariables);
    platform::ShellLink shortLink = Link(shell_.SpecialFolder("StartMenu") + "\\Tools\\Short.lnk");
    EXPECT_EQ(shortLink.target, "D:\\Apps\\My App\\app.exe");
    EXPECT_EQ(shortLink.workingDirectory, "");
    EXPECT_EQ(shortLink.description, "");
    EXPECT_EQ(shortLink.showCommand, 1);
    EXPECT_EQ(Link(shell_.SpecialFolder("Desktop") + "\\Two.lnk").target, "D:\\Apps\\My App\\");
}

// A group or link name that climbs out with "..", or an absolute group such as C:\Temp, skips only
// that line. The blank line is ignored too, and the last line still produces its link.
TEST_F(CreateShortcutsTest, LinksThatWouldLeaveTheirFolderAreSkipped) {
    CreateShortcuts(shell_, fs_,
                    "D,..\\..,Escape,a.exe, , , , ,0,\r\n"
                    "D, ,..\\Escape,a.exe, , , , ,0,\r\n"
                    "D,C:\\Temp,Escape,a.exe, , , , ,0,\r\n"
                    "\r\n"
                    "D, ,Kept,a.exe, , , , ,0,\r\n",
                    kVariables);
    std::vector<std::string> found;
    // The whole fixture root is scanned, so a link written outside its special folder would still
    // be found.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_))
        if (entry.path().extension() == ".lnk")
            found.push_back(entry.path().filename().string());
    EXPECT_EQ(found, std::vector<std::string>{"Kept.lnk"});
}

} // namespace
} // namespace setup::testing
