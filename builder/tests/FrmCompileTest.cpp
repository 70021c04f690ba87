// builder/tests/FrmCompileTest.cpp: saving the compile messages, and the close box hiding the window.
#include "builder/tests/BuildFixture.h"

#include "MakerWebPage.h"
#include "platform/AppSettings.h"

namespace builder::testing {
namespace {

class FrmCompileTest : public BuildFixture {};

TEST_F(FrmCompileTest, SaveWritesEveryLineEmptyOnesIncluded) {
    compile_.AddLine("Компиляция начата");
    compile_.AddLine("");
    compile_.AddLine("0 Ошибок, 0 Предупреждений");
    host_.ExpectSaveFile("C:\\log.txt");
    host_.Click(compile_, "mnuFileSave");
    // Each of the three lines ends with CR LF in the file, so the empty middle line becomes a bare
    // CR LF.
    EXPECT_EQ(Read("C:\\log.txt"), "\xCA\xEE\xEC\xEF\xE8\xEB\xFF\xF6\xE8\xFF \xED\xE0\xF7\xE0\xF2\xE0\r\n\r\n"
                                   "0 \xCE\xF8\xE8\xE1\xEE\xEA, 0 \xCF\xF0\xE5\xE4\xF3\xEF\xF0\xE5\xE6\xE4"
                                   "\xE5\xED\xE8\xE9\r\n");
}

TEST_F(FrmCompileTest, EmptyListOrCancelledDialogWritesNothing) {
    // With no lines, no save dialog is shown. The single recorded dialog, checked below, comes
    // from the second click, which is cancelled and writes nothing.
    host_.Click(compile_, "mnuFileSave"); // no dialog at all for an empty list
    compile_.AddLine("x");
    host_.ExpectSaveFile(std::nullopt);
    host_.Click(compile_, "mnuFileSave");
    EXPECT_EQ(host_.Dialogs().size(), 1u);
    // The dialog's filter offers .txt files.
    EXPECT_EQ(host_.Dialogs()[0].detail.find("Текстовые файлы Windows (*.txt)|*.txt") != std::string::npos,
              true);
}

TEST_F(FrmCompileTest, CloseBoxHidesUnlessTheToolCloses) {
    compile_.Show();
    // While the tool is not closing, Close returns false: the window is hidden but stays loaded,
    // and its lines are kept for the next showing.
    EXPECT_FALSE(host_.Close(compile_));
    EXPECT_FALSE(compile_.IsVisible());
    EXPECT_TRUE(compile_.IsLoaded());
    compile_.AddLine("later");
    compile_.Show();
    EXPECT_EQ(compile_.Lines().back(), "later");
    compile_.isAppClosing = true;
    // Once isAppClosing is set, the close goes through.
    EXPECT_TRUE(host_.Close(compile_));
}

TEST_F(FrmCompileTest, ListFollowsTheWindowSize) {
    compile_.Show();
    // For a window of 8000 by 4000, the list sits at left 120 and measures 7640 wide by 3250 high.
    compile_.SetBoundsFromUser({0, 0, 8000, 4000});
    EXPECT_EQ(compile_.lstCommands.Bounds().left, 120);
    EXPECT_EQ(compile_.lstCommands.Bounds().width, 8000 - 360);
    EXPECT_EQ(compile_.lstCommands.Bounds().height, 4000 - 750);
}

TEST_F(FrmCompileTest, ListFontComesFromTheScriptFontSettingWithItsDefaults) {
    compile_.Show();
    EXPECT_EQ(compile_.lstCommands.GetFont().name, "Courier");
    EXPECT_EQ(compile_.lstCommands.GetFont().size, 10);
    EXPECT_FALSE(compile_.lstCommands.GetFont().bold);
    // isAppClosing lets the window actually unload, so the next Show reads the settings again.
    compile_.isAppClosing = true;
    compile_.Unload();

    platform::AppSettings settings(registry_, "Pakronix");
    settings.SetText("000003", "000002", "Lucida Console");
    settings.SetText("000003", "000003", "12");
    settings.SetText("000003", "000004", "True");
    settings.SetText("000003", "000005", "maybe");
    // With these four values the font is Lucida Console, size 12, bold, and italic stays off even
    // though "maybe" is stored.
    compile_.Show();
    const ui::Font& font = compile_.lstCommands.GetFont();
    EXPECT_EQ(font.name, "Lucida Console");
    EXPECT_EQ(font.size, 12);
    EXPECT_TRUE(font.bold);
    EXPECT_FALSE(font.italic);
}

TEST_F(FrmCompileTest, HelpMenuOpensTheHelpFileTheSiteAndTheAboutWindow) {
    int abouts = 0;
    compile_.onShowAbout = [&] { ++abouts; };
    // Contents opens pakst.chm in the tool folder, Site opens kMakerWebPage, and About calls
    // onShowAbout once. shell_.opened records the two opened items in order.
    host_.Click(compile_, "mnuHelpContents");
    host_.Click(compile_, "mnuHelpSite");
    host_.Click(compile_, "mnuHelpAbout");
    EXPECT_EQ(shell_.opened, (std::vector<std::string>{"C:\\Program Files\\Pakrona 4.0\\pakst.chm",
                                                       std::string(common::kMakerWebPage)}));
    EXPECT_EQ(abouts, 1);
}

TEST_F(FrmCompileTest, BrowseButtonSetsTheOutputFolderUnlessCancelled) {
    window_.txtNSOutput.SetText("C:\\Before");
    // Tab 3 is selected first, as a user reaches the browse button.
    host_.Select(window_, "SSTab1", 3);
    host_.ExpectBrowseForFolder(std::nullopt);
    host_.Click(window_, "cmdBrowseForOutputFolder");
    EXPECT_EQ(window_.txtNSOutput.Text(), "C:\\Before");
    // A folder answer made only of blanks is ignored like a cancel.
    host_.ExpectBrowseForFolder("  ");
    host_.Click(window_, "cmdBrowseForOutputFolder");
    EXPECT_EQ(window_.txtNSOutput.Text(), "C:\\Before");
    host_.ExpectBrowseForFolder("C:\\Out");
    host_.Click(window_, "cmdBrowseForOutputFolder");
    EXPECT_EQ(window_.txtNSOutput.Text(), "C:\\Out");
    EXPECT_EQ(host_.Dialogs().back().title, "Укажите папку для вывода дистрибутива.");
}

} // namespace
} // namespace builder::testing
