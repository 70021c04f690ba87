// workspace/tests/FrmWizardTest.cpp: the script wizard, headless from the start page's link: its pages
// both ways, the file list "&Готово" writes into the new document window, the to-do message, and that
// finishing keeps the wizard while cancelling discards it.
#include "workspace/FrmWizard.h"
#include "script/model/Script.h"
#include "workspace/tests/WorkspaceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace workspace {
namespace {

using Lines = std::vector<std::string>;

// Copies the item texts in list order, so list controls compare with plain string vectors.
Lines Texts(const ui::ListControl& list) {
    Lines texts;
    for (const ui::ListItem& item : list.Items())
        texts.push_back(item.text);
    return texts;
}

// Joins the parts in order; empty parts add nothing.
Lines Concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// One group's block in the display list is nine lines: the "[Group]" header, then the key/value
// pairs Name, Path, Desc and ModifyFlag. This is why the partner list pairs each block with
// Lines(9) of empty strings.
Lines Block(std::string_view name, std::string_view path, std::string_view description,
            std::string_view flag) {
    return {"[Group]",         "Name", std::string(name),        "Path",
            std::string(path), "Desc", std::string(description), "ModifyFlag",
            std::string(flag)};
}

// The three default groups as 27 lines, built once. Offsets 9 and 18 cut after the first and the
// second block.
const Lines& DefaultBlocks() {
    static const Lines blocks = Concat({Block("Программа", "\\bin", "Главная программная группа", "1"),
                                        Block("Документация", "\\doc", "Документация по приложению", "0"),
                                        Block("Справка", "\\hlp", "Справка по приложению", "0")});
    return blocks;
}

class FrmWizardTest : public testing::WorkspaceFixture {
  protected:
    using Driver = std::function<void(FrmWizard&)>;

    /// The start page's wizard link; `work` drives the wizard from its first shown page.
    script::FrmMain& RunWizardFromStartPage(const Driver& work) {
        // Uses frame_ when it is set and starts a frame otherwise, so a test that called Start()
        // itself keeps that frame and can reuse the wizard on it.
        FrmAllCommands& frame = frame_ ? *frame_ : Start();
        // The handler must be registered before the link click that shows the wizard modally;
        // `work` runs inside that click.
        host_.ExpectModal("frmWizard", [&](ui::Form& form) { work(static_cast<FrmWizard&>(form)); });
        host_.Click(frame, "lblLink(1)");
        // Once the wizard has closed, the active document is the window the link opened.
        return *frame.ActiveDocument();
    }
    void Next(FrmWizard& wizard, int times = 1) {
        for (int i = 0; i < times; ++i)
            host_.Click(wizard, "cmdNext");
    }
    // Steps with cmdNext or cmdBack until PageIndex equals `page`; from page 0, GoToPage(w, 3)
    // clicks cmdNext three times. Page 5 is the highest target, because cmdNext there finishes the
    // wizard.
    void GoToPage(FrmWizard& wizard, int page) {
        while (wizard.PageIndex() < page)
            Next(wizard);
        while (wizard.PageIndex() > page)
            host_.Click(wizard, "cmdBack");
    }
    /// Chooses the target of this index on step 3 and adds the files through the open dialog.
    void AddFiles(FrmWizard& wizard, int target, std::string folder, Lines names) {
        // Index 0 of cboLST is "#1 Главная группа" and index n is group #n+1, so index 1 targets
        // the first group.
        GoToPage(wizard, 3);
        host_.Select(wizard, "cboLST", target);
        // The entry paths join the folder and the name with one backslash: "C:\\src" and "app.exe"
        // give "C:\\src\\app.exe", and the root "C:\\" gives "C:\\a.exe".
        host_.ExpectOpenFiles(ui::FileSelection{std::move(folder), std::move(names)});
        host_.Click(wizard, "cmdAddFiles");
    }
    /// "&Добавить" of step 2 through the group dialog; its path follows the name.
    void AddGroup(FrmWizard& wizard, std::string_view name, std::string_view description,
                  bool alwaysInstall) {
        // The new group's path is a backslash plus its name ("Примеры" becomes "\\Примеры"), and
        // chkAlwaysInstall set gives ModifyFlag "1".
        GoToPage(wizard, 2);
        host_.ExpectModal("frmAddGroup", [&](ui::Form& dialog) {
            host_.SetText(dialog, "txtGroupName", name);
            host_.SetText(dialog, "txtDesc", description);
            host_.Check(dialog, "chkAlwaysInstall", alwaysInstall);
            host_.PressEnter(dialog);
        });
        host_.Click(wizard, "cmdAddGroup");
    }
    void Finish(FrmWizard& wizard) {
        GoToPage(wizard, 5);
        // cmdNext on page 5 is "&Готово"; finishing shows one information box unless the settings
        // turn it off, as the last test does.
        host_.ExpectMessageBox(ui::Answer::Ok, "Мастер создания инсталляции завершил свою работу.");
        host_.Click(wizard, "cmdNext");
    }
};

// With nothing changed: the default program name, the three default groups, and a partner list of
// 27 empty strings, one per display line. The document's list controls mirror the model, and the
// option defaults are ARC and ADD on, NOM off.
TEST_F(FrmWizardTest, FinishingWithoutChangesGivesTheNameAndTheThreeDefaultGroups) {
    script::FrmMain& document = RunWizardFromStartPage([&](FrmWizard& wizard) { Finish(wizard); });
    EXPECT_EQ(document.Caption(), "Скрипт1");
    EXPECT_EQ(document.txtProgName.Text(), "Приложение v. 1.0");
    EXPECT_EQ(document.Model().files.display, DefaultBlocks());
    EXPECT_EQ(document.Model().files.partner, Lines(27));
    EXPECT_EQ(Texts(document.lstFiles), DefaultBlocks());
    EXPECT_EQ(Texts(document.List1), Lines(27));
    EXPECT_TRUE(document.Model().archivePayload);
    EXPECT_TRUE(document.Model().addToProgramList);
    EXPECT_FALSE(document.Model().noMaintenanceWindow);
    // The script text is regenerated from the model, so a group description appears in it.
    EXPECT_NE(document.txtScript.Text().find("Главная программная группа"), std::string::npos);
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].text, "Мастер создания инсталляции завершил свою работу.\r\n\r\nТеперь "
                                            "необходимо изменить (если необходимо) настройки, сохранить и "
                                            "откомпилировать скрипт.");
    EXPECT_EQ(host_.MessageBoxes()[0].style, ui::mb::kInformation);
    EXPECT_EQ(host_.MessageBoxes()[0].title, "Pakrona");
}

// In the display list, files of target #1 come first, then each group's block followed by its
// files. The partner list holds each file's full path at the same position and an empty string for
// every block line. `entries` are the wizard's "#n name" items, where n is the cboLST index plus
// one.
TEST_F(FrmWizardTest, FileListsAfterFinishing) {
    const struct {
        std::string_view what;
        Driver work;
        Lines display;
        Lines partner;
        Lines entries; // the wizard's own file list when it finished
    } cases[] = {
        {"main-group files first, in the order chosen",
         [&](FrmWizard& w) {
             // app.exe is added first, yet the #1 files lead the display list because the main
             // group's files are written before every block.
             AddFiles(w, 1, "C:\\src", {"app.exe"});
             AddFiles(w, 0, "C:\\src", {"readme.txt", "license.txt"});
         },
         Concat({{"readme.txt", "license.txt"},
                 Block("Программа", "\\bin", "Главная программная группа", "1"),
                 {"app.exe"},
                 Lines(DefaultBlocks().begin() + 9, DefaultBlocks().end())}),
         Concat({{"C:\\src\\readme.txt", "C:\\src\\license.txt"}, Lines(9), {"C:\\src\\app.exe"}, Lines(18)}),
         {"#2 app.exe", "#1 readme.txt", "#1 license.txt"}},
        {"several groups with files, one added, files from a drive root",
         [&](FrmWizard& w) {
             // The added group comes fourth, so it is target index 4, "#5".
             AddGroup(w, "Примеры", "Примеры работы", true);
             AddFiles(w, 4, "C:\\", {"пример.dat"});
             AddFiles(w, 2, "C:\\doc", {"guide.pdf"});
             AddFiles(w, 1, "C:\\", {"a.exe", "b.dll"});
         },
         Concat({Block("Программа", "\\bin", "Главная программная группа", "1"),
                 {"a.exe", "b.dll"},
                 Block("Документация", "\\doc", "Документация по приложению", "0"),
                 {"guide.pdf"},
                 Block("Справка", "\\hlp", "Справка по приложению", "0"),
                 Block("Примеры", "\\Примеры", "Примеры работы", "1"),
                 {"пример.dat"}}),
         Concat({Lines(9),
                 {"C:\\a.exe", "C:\\b.dll"},
                 Lines(9),
                 {"C:\\doc\\guide.pdf"},
                 Lines(18),
                 {"C:\\пример.dat"}}),
         {"#5 пример.dat", "#3 guide.pdf", "#2 a.exe", "#2 b.dll"}},
        // Deleting "Документация" (#3) used to leave the numbers as they were: its file went to
        // "Справка", which took #3, and the file of "Справка" (#4) was written nowhere.
        {"a group deleted after files were assigned",
         [&](FrmWizard& w) {
             // Files go to #2, #3 and #4, then group index 1 ("Документация") is deleted. The
             // expectations show its file moving to #1 and the later group's file moving from #4
             // to #3, in step with the shortened target list.
             AddFiles(w, 1, "C:\\src", {"app.exe"});
             AddFiles(w, 2, "C:\\src", {"manual.doc"});
             AddFiles(w, 3, "C:\\src", {"help.chm"});
             GoToPage(w, 2);
             host_.Select(w, "lstGroups", 1);
             host_.Click(w, "cmdDeleteGroup");
             EXPECT_EQ(Texts(w.lstGroups), (Lines{"Программа (\\bin)", "Справка (\\hlp)"}));
             EXPECT_EQ(Texts(w.lstFiles), (Lines{"#2 app.exe", "#1 manual.doc", "#3 help.chm"}));
             GoToPage(w, 3);
             EXPECT_EQ(Texts(w.cboLST),
                       (Lines{"#1 Главная группа", "#2 Программа (\\bin)", "#3 Справка (\\hlp)"}));
         },
         Concat({{"manual.doc"},
                 Block("Программа", "\\bin", "Главная программная группа", "1"),
                 {"app.exe"},
                 Block("Справка", "\\hlp", "Справка по приложению", "0"),
                 {"help.chm"}}),
         Concat({{"C:\\src\\manual.doc"}, Lines(9), {"C:\\src\\app.exe"}, Lines(9), {"C:\\src\\help.chm"}}),
         {"#2 app.exe", "#1 manual.doc", "#3 help.chm"}},
        {"the last group deleted: its files go to the main group",
         [&](FrmWizard& w) {
             // Deleting the last group (index 2, "Справка") moves help.chm to #1, so only the
             // first 18 lines of blocks remain.
             AddFiles(w, 3, "C:\\src", {"help.chm"});
             GoToPage(w, 2);
             host_.Select(w, "lstGroups", 2);
             host_.Click(w, "cmdDeleteGroup");
         },
         Concat({{"help.chm"}, Lines(DefaultBlocks().begin(), DefaultBlocks().begin() + 18)}),
         Concat({{"C:\\src\\help.chm"}, Lines(18)}),
         {"#1 help.chm"}},
        {"blanks and Cyrillic letters in names: only the first blank separates the number",
         [&](FrmWizard& w) {
             GoToPage(w, 1);
             host_.SetText(w, "txtWndText", "Мой редактор v. 2.0");
             // Splitting "#2  два  пробела .txt" at its first blank leaves the name " два  пробела
             // .txt", with its own leading blank kept.
             AddFiles(w, 1, "C:\\Мои документы", {"мой файл 1.txt", " два  пробела .txt"});
         },
         Concat({Block("Программа", "\\bin", "Главная программная группа", "1"),
                 {"мой файл 1.txt", " два  пробела .txt"},
                 Lines(DefaultBlocks().begin() + 9, DefaultBlocks().end())}),
         Concat({Lines(9),
                 {"C:\\Мои документы\\мой файл 1.txt", "C:\\Мои документы\\ два  пробела .txt"},
                 Lines(18)}),
         {"#2 мой файл 1.txt", "#2  два  пробела .txt"}},
        {"deleted files take their paths with them",
         [&](FrmWizard& w) {
             AddFiles(w, 0, "C:\\src", {"a.txt", "b.txt", "c.txt", "d.txt"});
             // Selects b.txt and d.txt; lstFileNames, the wizard's path list, loses the same
             // positions.
             host_.SelectItems(w, "lstFiles", {1, 3});
             host_.Click(w, "cmdDeleteFiles");
             EXPECT_EQ(Texts(w.lstFileNames), (Lines{"C:\\src\\a.txt", "C:\\src\\c.txt"}));
             // A cancelled open dialog adds no files.
             host_.ExpectOpenFiles(std::nullopt);
             host_.Click(w, "cmdAddFiles");
         },
         Concat({{"a.txt", "c.txt"}, DefaultBlocks()}),
         Concat({{"C:\\src\\a.txt", "C:\\src\\c.txt"}, Lines(27)}),
         {"#1 a.txt", "#1 c.txt"}},
    };
    // Each case ends with Stop(), since within one frame the wizard keeps its state after
    // finishing, as the last test shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Lines entries;
        script::FrmMain& document = RunWizardFromStartPage([&](FrmWizard& wizard) {
            c.work(wizard);
            // Taken inside the modal handler, while the wizard's own list still holds its items.
            entries = Texts(wizard.lstFiles);
            Finish(wizard);
        });
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(document.Model().files.display, c.display);
        EXPECT_EQ(document.Model().files.partner, c.partner);
        EXPECT_EQ(Texts(document.lstFiles), c.display);
        EXPECT_EQ(Texts(document.List1), c.partner);
        Stop();
    }
}

TEST_F(FrmWizardTest, PagesForwardAndBack) {
    RunWizardFromStartPage([&](FrmWizard& w) {
        const struct {
            std::string_view title;
            Lines shown;
            std::string_view next;
        } pages[] = {
            {"Добро пожаловать", {}, "&Далее >"},
            {"Шаг 1. Имя программы", {"txtWndText"}, "&Далее >"},
            {"Шаг 2. Создание программных групп", {"lstGroups", "cmdAddGroup", "cmdDeleteGroup"}, "&Далее >"},
            {"Шаг 3. Добавление файлов", {"cboLST", "lstFiles", "cmdAddFiles", "cmdDeleteFiles"}, "&Далее >"},
            {"Шаг 4. Установка особых опций", {"chkARC", "chkADD", "chkNOM"}, "&Далее >"},
            {"Успешное завершение работы", {}, "&Готово"},
        };
        const Lines stepControls = {"txtWndText", "lstGroups", "cmdAddGroup", "cmdDeleteGroup",
                                    "cboLST",     "lstFiles",  "cmdAddFiles", "cmdDeleteFiles",
                                    "chkARC",     "chkADD",    "chkNOM"};
        const auto expectPage = [&](int i) {
            SCOPED_TRACE(pages[i].title);
            EXPECT_EQ(w.lblCurrentStep.Text(), pages[i].title);
            EXPECT_EQ(w.cmdNext.Text(), pages[i].next);
            // Back is enabled on every page but the first.
            EXPECT_EQ(w.cmdBack.Enabled(), i > 0);
            // Each step control is visible only on its own page; the welcome and final pages show
            // none of them.
            for (const std::string& name : stepControls) {
                const bool shown =
                    std::find(pages[i].shown.begin(), pages[i].shown.end(), name) != pages[i].shown.end();
                EXPECT_EQ(w.Find(name)->Visible(), shown) << name;
            }
        };
        EXPECT_NE(w.lblStepText.Text().find(
                      "\r\n\r\n\r\n Чтобы приступить к работе с мастером, нажмите кнопку Далее."),
                  std::string::npos);
        for (int i = 0; i < 6; ++i) {
            expectPage(i);
            if (i < 5)
                Next(w);
        }
        EXPECT_EQ(w.lblStepText.Text(),
                  "Мастер создания инсталляций собрал все необходимые сведения для создания "
                  "инсталляционного скрипта.\r\n\r\nДля изменения каких-либо настроек "
                  "воспользуйтесь кнопками \"Назад\" и \"Далее\".\r\n\r\n\r\nДля создания "
                  "скрипта, нажмите кнопку \"Готово\".");
        for (int i = 5; i >= 0; --i) {
            expectPage(i);
            if (i > 0)
                host_.Click(w, "cmdBack");
        }
        EXPECT_NE(w.lblStepText.Text().find("\r\n\r\n\r\nЧтобы приступить"), std::string::npos);
        // Click returns false here because Back is disabled on page 0.
        EXPECT_FALSE(host_.Click(w, "cmdBack"));

        // The targets follow the group list whichever way step 3 is entered.
        GoToPage(w, 3);
        EXPECT_EQ(Texts(w.cboLST), (Lines{"#1 Главная группа", "#2 Программа (\\bin)",
                                          "#3 Документация (\\doc)", "#4 Справка (\\hlp)"}));
        // Selects a target, goes back to add a group, then returns: step 3 lists the new group as
        // #5 with its path and resets the selection to "#1 Главная группа".
        host_.Select(w, "cboLST", 2);
        AddGroup(w, "Группа1", "Программная группа 1", false);
        Next(w);
        EXPECT_EQ(w.cboLST.ItemText(4), "#5 Группа1 (\\Группа1)");
        EXPECT_EQ(w.cboLST.Text(), "#1 Главная группа");
        // After selecting #5 and going to step 4 and back, the list still has five targets and the
        // selection is index 0 again, so it is rebuilt on every entry to step 3.
        host_.Select(w, "cboLST", 4);
        Next(w);
        host_.Click(w, "cmdBack");
        EXPECT_EQ(w.cboLST.Count(), 5);
        EXPECT_EQ(w.cboLST.ListIndex(), 0);
        // Escape cancels, and no message box appears.
        host_.PressEscape(w);
    });
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

TEST_F(FrmWizardTest, FinishingKeepsTheWizardAndCancellingDiscardsIt) {
    FrmAllCommands& frame = Start();
    // With this setting "0", finishing shows no message, as the next check confirms.
    Set("MSGBOXPARAMS", "CREATEWIZARDTODOS", "0");
    script::FrmMain& first = RunWizardFromStartPage([&](FrmWizard& w) {
        GoToPage(w, 1);
        host_.SetText(w, "txtWndText", "Первое");
        AddFiles(w, 0, "C:\\src", {"a.txt"});
        GoToPage(w, 4);
        // Turning each option away from its default shows that all three reach the model.
        host_.Check(w, "chkARC", false);
        host_.Check(w, "chkADD", false);
        host_.Check(w, "chkNOM", true);
        GoToPage(w, 5);
        host_.Click(w, "cmdNext");
    });
    EXPECT_TRUE(host_.MessageBoxes().empty());
    EXPECT_FALSE(first.Model().archivePayload);
    EXPECT_FALSE(first.Model().addToProgramList);
    EXPECT_TRUE(first.Model().noMaintenanceWindow);

    // The next use opens on the last page and writes the same into the new window.
    host_.ExpectModal("frmWizard", [&](ui::Form& form) {
        FrmWizard& w = static_cast<FrmWizard&>(form);
        EXPECT_EQ(w.PageIndex(), 5);
        host_.Click(w, "cmdNext");
    });
    // Drives the wizard on a freshly loaded document window instead of through the start page
    // link.
    frame.ShowWizard(frame.LoadNewDoc());
    script::FrmMain& second = *frame.ActiveDocument();
    EXPECT_NE(&second, &first);
    EXPECT_EQ(second.txtProgName.Text(), "Первое");
    EXPECT_EQ(second.Model().files, first.Model().files);
    EXPECT_TRUE(second.Model().noMaintenanceWindow);

    // Cancelled, it starts afresh; the window stays as the frame made it.
    host_.ExpectModal("frmWizard", [&](ui::Form& form) {
        // Back then Cancel: the window keeps the frame's default name and an empty file list,
        // since only finishing writes the groups into it.
        host_.Click(form, "cmdBack");
        host_.Click(form, "cmdCancel");
    });
    frame.ShowWizard(frame.LoadNewDoc());
    EXPECT_EQ(frame.ActiveDocument()->txtProgName.Text(), "Приложение v. 1.0");
    EXPECT_TRUE(frame.ActiveDocument()->Model().files.display.empty());
    host_.ExpectModal("frmWizard", [&](ui::Form& form) {
        FrmWizard& w = static_cast<FrmWizard&>(form);
        // After a cancel, the next use starts on page 0 with the defaults: program name, empty
        // file list, chkARC checked.
        EXPECT_EQ(w.PageIndex(), 0);
        EXPECT_EQ(w.txtWndText.Text(), "Приложение v. 1.0");
        EXPECT_EQ(w.lstFiles.Count(), 0);
        EXPECT_EQ(w.chkARC.Value(), 1);
        host_.PressEscape(w);
    });
    frame.ShowWizard(frame.LoadNewDoc());
}

} // namespace
} // namespace workspace
