// builder/tests/SettingsWindowsTest.cpp: the custom warning, shortcut and custom dialog windows.
#include "builder/settings/FrmBackground.h"
#include "builder/settings/FrmCustomWarning.h"
#include "builder/settings/FrmDialog.h"
#include "builder/settings/FrmShortCutSettings.h"
#include "builder/tests/BuildFixture.h"
#include "common/Colour.h"
#include "common/LineFile.h"
#include "common/package/Warnings.h"

namespace builder::testing {
namespace {

namespace pkg = common::package;

class SettingsWindowsTest : public BuildFixture {
  protected:
    SettingsWindowsTest() { window_.txtProgName.SetText("Demo"); }
};

TEST_F(SettingsWindowsTest, CustomWarningQuestionWithYesNoIsStyle36AndEveryBuildWritesIt) {
    FrmCustomWarning warning(host_, fs_, compile_);
    warning.packageFolder = [] { return std::string("C:\\Demo.install\\"); };
    warning.onSaved = [this](const pkg::CustomWarning& saved) { build_.SetCustomWarning(saved); };
    warning.Show();
    EXPECT_EQ(warning.cboButtons.Text(), "Только OK");
    EXPECT_EQ(warning.cboType.Text(), "Информация");
    host_.Select(warning, "cboType", 3);
    host_.Select(warning, "cboButtons", 1);
    host_.SetText(warning, "txtText", "one\r\ntwo\r\nthree");
    host_.SetText(warning, "txtVersion", " 10.0.19045 ");
    host_.Click(warning, "cmdSave");

    EXPECT_TRUE(warning.IsSaved());
    EXPECT_FALSE(warning.IsVisible());
    const std::string bytes = Read("C:\\Demo.install\\warnings.ini");
    EXPECT_EQ(common::linefile::ReadLines(bytes).size(), 9u);
    const std::optional<pkg::WarningFile> read = pkg::ReadWarnings(bytes);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->style, 36);
    EXPECT_EQ(read->version, "10.0.19045");
    EXPECT_EQ(compile_.Lines().back(), "IMessage: Добавлено заказное предупреждение!");

    std::filesystem::remove(HostPath("C:\\Demo.install\\warnings.ini"));
    AddFile("a.txt", "alpha");
    SetOption("chkArchiveEm", false);
    RunBuild();
    EXPECT_EQ(Read("C:\\Demo.install\\warnings.ini"), bytes);
}

TEST_F(SettingsWindowsTest, ShortcutWithEveryFieldEmptyIsStoredWithSingleBlanks) {
    FrmShortCutSettings shortcuts(host_, fs_, window_);
    shortcuts.Show();
    for (std::string_view field : {"txtSubFolder", "txtName", "txtObjectName", "txtPath", "txtHotKey",
                                   "txtIcon", "txtWorkingDirectory", "txtDescription"})
        host_.SetText(shortcuts, field, "");
    host_.Click(shortcuts, "cmdAdd");
    ASSERT_EQ(shortcuts.lstShortcuts.Count(), 1);
    EXPECT_EQ(shortcuts.lstShortcuts.ItemText(0), "D, , , , , , , ,0, ");
    EXPECT_EQ(shortcuts.txtName.Text(), " ");
    EXPECT_EQ(window_.Model().shortcuts, std::vector<std::string>{"D, , , , , , , ,0, "});

    // Save writes into the default package folder only when it exists.
    host_.Click(shortcuts, "cmdSave");
    EXPECT_FALSE(Exists("C:\\Demo.install"));
    std::filesystem::create_directories(HostPath("C:\\Demo.install"));
    shortcuts.Show();
    host_.Select(shortcuts, "cboShortcutDest", 1);
    host_.Select(shortcuts, "cboWindowType", 2);
    host_.SetText(shortcuts, "txtName", "App");
    host_.Click(shortcuts, "cmdAdd");
    EXPECT_EQ(shortcuts.lstShortcuts.ItemText(1), "P, ,App, , , , , ,2, ");
    host_.Click(shortcuts, "cmdSave");
    EXPECT_EQ(Read("C:\\Demo.install\\shell.ini"), "D, , , , , , , ,0, \r\nP, ,App, , , , , ,2, \r\n");

    shortcuts.Show();
    host_.Select(shortcuts, "lstShortcuts", 0);
    host_.Click(shortcuts, "cmdDelete");
    EXPECT_EQ(window_.Model().shortcuts, std::vector<std::string>{"P, ,App, , , , , ,2, "});
}

TEST_F(SettingsWindowsTest, FiveDialogsAtMostAndMovesAtTheEndsDoNothing) {
    FrmDialog dialogs(host_, window_);
    dialogs.Show();
    host_.ExpectOpenFile(std::nullopt);
    host_.Click(dialogs, "cmdAdd");
    EXPECT_EQ(dialogs.lstFiles.Count(), 0);
    for (int i = 1; i <= 5; ++i) {
        host_.ExpectOpenFile("C:\\dlg\\d" + std::to_string(i) + ".pkd");
        host_.Click(dialogs, "cmdAdd");
    }
    host_.ExpectOpenFile("C:\\dlg\\d6.pkd");
    host_.ExpectMessageBox(ui::Answer::Ok, "Pakrona может обрабатывать только 5 нестандартных диалогов");
    host_.Click(dialogs, "cmdAdd");
    EXPECT_EQ(dialogs.lstFiles.Count(), 5);
    EXPECT_EQ(window_.Model().customDialogs.display.back(), "d5.pkd");
    EXPECT_EQ(window_.Model().customDialogs.partner.back(), "C:\\dlg\\d5.pkd");

    host_.Select(dialogs, "lstFiles", 4);
    host_.Click(dialogs, "cmdDown");
    EXPECT_EQ(dialogs.lstFiles.ItemText(4), "d5.pkd");
    host_.Select(dialogs, "lstFiles", 0);
    host_.Click(dialogs, "cmdUp");
    EXPECT_EQ(dialogs.lstFiles.ItemText(0), "d1.pkd");
    host_.Click(dialogs, "cmdDown");
    EXPECT_EQ(dialogs.lstFiles.ItemText(1), "d1.pkd");
    EXPECT_EQ(dialogs.lstRealFiles.ItemText(1), "C:\\dlg\\d1.pkd");
    EXPECT_EQ(dialogs.lstFiles.ListIndex(), 1);
    EXPECT_EQ(window_.Model().customDialogs.display[0], "d2.pkd");
    host_.Click(dialogs, "cmdDelete");
    EXPECT_EQ(window_.Model().customDialogs.Size(), 4u);
}

} // namespace
} // namespace builder::testing

namespace builder::testing {
namespace {

class BackgroundWindowTest : public BuildFixture {};

TEST_F(BackgroundWindowTest, StyleAndFontListsSurviveAnotherShowing) {
    host_.SetScreenFonts({"Arial", "Tahoma", "Verdana"});
    window_.Load();
    FrmBackground background(host_, window_);
    background.Show();
    EXPECT_EQ(background.cboBack.Text(), "Синий градиент");
    host_.Select(background, "cboBack", 2);
    host_.Click(background, "cmdSave");
    EXPECT_EQ(window_.Model().background.style, 2);
    background.Unload();
    background.Show();
    EXPECT_EQ(background.cboBack.Text(), "Цвет по выбору");
    EXPECT_EQ(background.cboTopFont.Count(), 3);
    EXPECT_EQ(background.cboBottomFont.Count(), 3);
}

TEST_F(BackgroundWindowTest, ColourDialogStoresDecimalAndCancelKeepsTheField) {
    FrmBackground background(host_, window_);
    background.Show();
    host_.ExpectChooseColor(std::nullopt);
    host_.Click(background, "cmdTopColor");
    EXPECT_EQ(background.txtTopColor.Text(), "&HFFFFFF&");
    host_.ExpectChooseColor(0x00808000u);
    host_.Click(background, "cmdBackColor");
    EXPECT_EQ(background.txtBackColor.Text(), "8421376");
    host_.ExpectOpenFile("C:\\pic\\back.bmp");
    host_.Click(background, "cmdBackgroundPicture");
    host_.Click(background, "cmdSave");
    EXPECT_EQ(window_.Model().background.backColour, "8421376");
    EXPECT_EQ(common::colour::Parse(window_.Model().background.backColour),
              common::colour::Parse("&H808000&"));
    EXPECT_EQ(window_.Model().background.picture, "C:\\pic\\back.bmp");
    EXPECT_EQ(host_.Dialogs().back().title, "Выберите изображение");
}

} // namespace
} // namespace builder::testing
