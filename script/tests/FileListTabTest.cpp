// Tests of the document window's file list tab, headless on a sandbox drive: the group dialog in both of
// its uses.
#include "script/editor/FileListTab.h"

#include "script/editor/FrmAddGroup.h"
#include "script/tests/DocumentWindowFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace script {
namespace {

class FileListTabTest : public DocumentWindowFixture {
  protected:
    FileListTabTest() { Open(); }

    /// Puts file entries into the window as the add command would, then lets the timer tick.
    void AddEntries(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            window_.AddToListItem(name);
            window_.AddToListItem2("C:\\Src\\" + name);
        }
        host_.AdvanceTime(1);
    }
    /// The group dialog, worked by `driver` once it is shown.
    void ExpectGroupDialog(std::function<void(ui::Form&)> driver) {
        host_.ExpectModal("frmAddGroup", std::move(driver));
    }
    void ExpectListsInStep() {
        EXPECT_EQ(ItemTexts(window_.lstFiles), window_.Model().files.display);
        EXPECT_EQ(ItemTexts(window_.List1), window_.Model().files.partner);
    }
};

TEST_F(FileListTabTest, GroupDialogAppendsNineLinesAtTheEndAndRegenerates) {
    AddEntries({"a.exe", "b.dll"});
    host_.Select(window_, "lstFiles", 0); // the dialog ignores the insertion point
    ExpectGroupDialog([this](ui::Form& dialog) {
        auto& form = static_cast<FrmAddGroup&>(dialog);
        EXPECT_EQ(form.Caption(), "Добавить программную группу");
        EXPECT_EQ(form.txtGroupName.Text(), "Группа1");
        EXPECT_EQ(form.txtPath.Text(), "\\Группа1");
        EXPECT_EQ(form.txtDesc.Text(), "Программная группа 1");
        EXPECT_EQ(form.chkAlwaysInstall.Value(), 0);
        EXPECT_FALSE(form.CallFromWizard);
        host_.SetText(form, "txtGroupName", "Справка Ёж");
        EXPECT_EQ(form.txtPath.Text(), "\\Справка Ёж"); // the path follows the name
        host_.SetText(form, "txtPath", "\\hlp");
        host_.SetText(form, "txtDesc", "Справка по приложению");
        host_.Check(form, "chkAlwaysInstall", true);
        host_.PressEnter(form);
    });
    host_.Click(window_, "cmdAddGroup");
    const std::vector<std::string> display = {"a.exe",      "b.dll",      "[Group]",
                                              "Name",       "Справка Ёж", "Path",
                                              "\\hlp",      "Desc",       "Справка по приложению",
                                              "ModifyFlag", "1"};
    EXPECT_EQ(window_.Model().files.display, display);
    EXPECT_EQ(window_.Model().files.partner[2], "");
    EXPECT_EQ(window_.Model().files.partner.size(), display.size());
    ExpectListsInStep();
    EXPECT_NE(window_.txtScript.Text().find("ModifyFlag\r\n\r\n1\r\n\r\n"),
              std::string::npos); // at once, no tick
}

TEST_F(FileListTabTest, GroupNameThatBeginsAnEntryIsRefusedAndTheDialogStays) {
    AddEntries({"setup.exe"});
    struct Case {
        std::string name;
        bool refused;
    };
    const Case cases[] = {{"Setup", true}, {"SETUP.EXE", true}, {"", true}, {"Setup2", false}};
    for (const Case& c : cases) {
        const std::vector<std::string> before = window_.Model().files.display;
        ExpectGroupDialog([this, &c](ui::Form& form) {
            host_.SetText(form, "txtGroupName", c.name);
            if (c.refused) {
                host_.ExpectMessageBox(ui::Answer::Ok, "Группа с таким именем уже существует!");
                host_.Click(form, "cmdOK");
                EXPECT_TRUE(form.IsVisible()) << c.name;
                EXPECT_EQ(static_cast<FrmAddGroup&>(form).txtGroupName.Text(), c.name);
                host_.Click(form, "cmdCancel");
            } else {
                host_.Click(form, "cmdOK");
            }
        });
        host_.Click(window_, "cmdAddGroup");
        if (c.refused)
            EXPECT_EQ(window_.Model().files.display, before) << c.name;
        else
            EXPECT_EQ(window_.Model().files.display.size(), before.size() + 9) << c.name;
    }
    ASSERT_EQ(host_.MessageBoxes().size(), 3u);
    EXPECT_EQ(host_.MessageBoxes()[0].style, ui::mb::kExclamation);
    EXPECT_EQ(host_.MessageBoxes()[0].title, "Pakrona 4.0");
}

TEST_F(FileListTabTest, CyrillicGroupNamesCompareWithoutCase) {
    AddEntries({"Документация.chm"});
    ExpectGroupDialog([this](ui::Form& form) {
        host_.SetText(form, "txtGroupName", "ДОКУМЕНТАЦИЯ");
        host_.ExpectMessageBox(ui::Answer::Ok, "Группа с таким именем уже существует!");
        host_.Click(form, "cmdOK");
        host_.Click(form, "cmdCancel");
    });
    host_.Click(window_, "cmdAddGroup");
    EXPECT_EQ(window_.Model().files.display.size(), 1u);
}

TEST_F(FileListTabTest, CancelledGroupDialogAddsNothing) {
    ExpectGroupDialog([this](ui::Form& form) { host_.PressEscape(form); });
    host_.Click(window_, "cmdAddGroup");
    EXPECT_TRUE(window_.Model().files.display.empty());
    EXPECT_EQ(window_.lstFiles.Count(), 0);
}

/// Stands for the script wizard's window with its two group lists.
class WizardLists : public ui::Form {
  public:
    explicit WizardLists(ui::Host& host) : ui::Form(host, "frmWizardLists", {0, 0, 3000, 3000}) {}
    ui::ListBox lstRealGroups{this, "lstRealGroups", {0, 0, 100, 100}};
    ui::ListBox lstGroups{this, "lstGroups", {0, 0, 100, 100}};
};

TEST_F(FileListTabTest, FromTheWizardTheDialogFillsTheWizardsListsWithoutATest) {
    WizardLists wizard(host_);
    wizard.lstGroups.AddItem("Программа (\\bin)");
    FrmAddGroup dialog(host_);
    for (int round = 0; round < 2; ++round) {
        ExpectGroupDialog([this](ui::Form& form) {
            EXPECT_TRUE(static_cast<FrmAddGroup&>(form).CallFromWizard);
            host_.SetText(form, "txtGroupName", "Программа"); // the same name twice: no duplicate test
            host_.Click(form, "cmdOK");
        });
        EXPECT_TRUE(dialog.AddToWizard({wizard.lstRealGroups, wizard.lstGroups}));
    }
    EXPECT_FALSE(dialog.CallFromWizard);
    const std::vector<std::string> block = {
        "[Group]",    "Name", "Программа", "Path", "\\Программа", "Desc", "Программная группа 1",
        "ModifyFlag", "0"};
    std::vector<std::string> blocks = block;
    blocks.insert(blocks.end(), block.begin(), block.end());
    EXPECT_EQ(ItemTexts(wizard.lstRealGroups), blocks);
    EXPECT_EQ(ItemTexts(wizard.lstGroups),
              (std::vector<std::string>{"Программа (\\bin)", "Программа (\\Программа)",
                                        "Программа (\\Программа)"}));
    ExpectGroupDialog([this](ui::Form& form) { host_.Click(form, "cmdCancel"); });
    EXPECT_FALSE(dialog.AddToWizard({wizard.lstRealGroups, wizard.lstGroups}));
    EXPECT_EQ(wizard.lstGroups.Count(), 3);
    EXPECT_TRUE(window_.Model().files.display.empty());
}

} // namespace
} // namespace script
