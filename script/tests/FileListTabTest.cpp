// Tests of the document window's file list tab, headless on a sandbox drive: adding files at the
// insertion point, the folder import with its dialog and scanning window, the group dialog in both of its
// uses, rename, delete, clear and saving files.lst.
#include "script/editor/FileListTab.h"

#include "common/Cp1251.h"
#include "script/editor/FrmAddGroup.h"
#include "script/tests/DocumentWindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace script {
namespace {

// Drives the document window's file list through a headless host, where each dialog, picker and
// message box is scripted before the click that shows it, since the host runs the queued driver
// only when that window appears. The model keeps two parallel vectors: files.display holds the
// names and group lines, and files.partner holds the full path for each, or an empty string for a
// group line. lstFiles and List1 mirror these vectors, and txtScript holds the text generated from
// the model. The fixture opens the window before each test. FolderImportTest adds a real folder
// tree on drive C: for the import tests.
class FileListTabTest : public DocumentWindowFixture {
  protected:
    // Loading the window first lets every test click its controls and read txtScript straight
    // away.
    FileListTabTest() { Open(); }

    /// Puts file entries into the window as the add command would, then lets the timer tick.
    void AddEntries(const std::vector<std::string>& names) {
        // Each name becomes a pair, added in the same order to both lists: "a.exe" is shown, and
        // its partner is "C:\Src\a.exe".
        for (const std::string& name : names) {
            window_.AddToListItem(name);
            // Leaving out this partner call would put the two parallel lists out of step, so a
            // later index would pair a name with the wrong path.
            window_.AddToListItem2("C:\\Src\\" + name);
        }
        // One unit of virtual time fires the window's one-shot Timer1, whose interval is 1, so
        // txtScript holds the regenerated script before the test reads it.
        host_.AdvanceTime(1);
    }
    /// The group dialog, worked by `driver` once it is shown.
    void ExpectGroupDialog(std::function<void(ui::Form&)> driver) {
        // The driver runs only while frmAddGroup is modal, so it must be queued before the
        // cmdAddGroup click, or the dialog would find nothing to work it.
        host_.ExpectModal("frmAddGroup", std::move(driver));
    }
    // Each list box must match its model vector item for item, with the same count and order,
    // after every command that changes the list.
    void ExpectListsInStep() {
        EXPECT_EQ(ItemTexts(window_.lstFiles), window_.Model().files.display);
        EXPECT_EQ(ItemTexts(window_.List1), window_.Model().files.partner);
    }
};

// The two entries are followed by a nine-line block, [Group], Name, Path and Desc each with its
// value, then ModifyFlag and its value, giving 2 + 9 = 11 lines at the end, even though index 0 is
// focused.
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
        // The checked box is written as the ModifyFlag value "1". The wizard test leaves it
        // unchecked and gets "0".
        host_.Check(form, "chkAlwaysInstall", true);
        host_.PressEnter(form);
    });
    host_.Click(window_, "cmdAddGroup");
    const std::vector<std::string> display = {"a.exe",      "b.dll",      "[Group]",
                                              "Name",       "Справка Ёж", "Path",
                                              "\\hlp",      "Desc",       "Справка по приложению",
                                              "ModifyFlag", "1"};
    EXPECT_EQ(window_.Model().files.display, display);
    // Group lines take an empty partner, so the partner vector also grows by nine, and its size
    // stays equal to display's.
    EXPECT_EQ(window_.Model().files.partner[2], "");
    EXPECT_EQ(window_.Model().files.partner.size(), display.size());
    ExpectListsInStep();
    // The script writes each display line followed by its partner, so the empty partners show up
    // as blank lines between "ModifyFlag", "1" and the line after.
    EXPECT_NE(window_.txtScript.Text().find("ModifyFlag\r\n\r\n1\r\n\r\n"),
              std::string::npos); // at once, no tick
}

// The OK button refuses a name that the start of any existing entry matches, ignoring case.
// "Setup" and "SETUP.EXE" both match "setup.exe", the empty name matches every entry, and "Setup2"
// matches none.
TEST_F(FileListTabTest, GroupNameThatBeginsAnEntryIsRefusedAndTheDialogStays) {
    AddEntries({"setup.exe"});
    struct Case {
        std::string name;
        bool refused;
    };
    const Case cases[] = {{"Setup", true}, {"SETUP.EXE", true}, {"", true}, {"Setup2", false}};
    for (const Case& c : cases) {
        // Each case takes its own snapshot, because the accepted case adds nine lines that later
        // cases would otherwise count.
        const std::vector<std::string> before = window_.Model().files.display;
        ExpectGroupDialog([this, &c](ui::Form& form) {
            host_.SetText(form, "txtGroupName", c.name);
            if (c.refused) {
                host_.ExpectMessageBox(ui::Answer::Ok, "Группа с таким именем уже существует!");
                host_.Click(form, "cmdOK");
                // A refused name keeps the dialog open with its text as typed, so the user can
                // correct it. Cancel is what closes it here.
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
    // One warning box is shown for each of the three refused cases, and none for the accepted one.
    ASSERT_EQ(host_.MessageBoxes().size(), 3u);
    EXPECT_EQ(host_.MessageBoxes()[0].style, ui::mb::kExclamation);
    EXPECT_EQ(host_.MessageBoxes()[0].title, "Pakrona 4.0");
}

// "ДОКУМЕНТАЦИЯ" matches the start of "Документация.chm", so the case folding covers Cyrillic
// letters as well as ASCII.
TEST_F(FileListTabTest, CyrillicGroupNamesCompareWithoutCase) {
    AddEntries({"Документация.chm"});
    ExpectGroupDialog([this](ui::Form& form) {
        host_.SetText(form, "txtGroupName", "ДОКУМЕНТАЦИЯ");
        host_.ExpectMessageBox(ui::Answer::Ok, "Группа с таким именем уже существует!");
        host_.Click(form, "cmdOK");
        host_.Click(form, "cmdCancel");
    });
    host_.Click(window_, "cmdAddGroup");
    // The refused dialog was cancelled, so only the single entry added at the start remains.
    EXPECT_EQ(window_.Model().files.display.size(), 1u);
}

TEST_F(FileListTabTest, CancelledGroupDialogAddsNothing) {
    // Escape closes the dialog as a cancel, and neither the model nor the list box gains a line.
    ExpectGroupDialog([this](ui::Form& form) { host_.PressEscape(form); });
    host_.Click(window_, "cmdAddGroup");
    EXPECT_TRUE(window_.Model().files.display.empty());
    EXPECT_EQ(window_.lstFiles.Count(), 0);
}

/// Stands for the script wizard's window with its two group lists.
class WizardLists : public ui::Form {
  public:
    explicit WizardLists(ui::Host& host) : ui::Form(host, "frmWizardLists", {0, 0, 3000, 3000}) {}
    // lstRealGroups receives the raw block lines, and lstGroups receives one "Name (Path)" summary
    // for each group added.
    ui::ListBox lstRealGroups{this, "lstRealGroups", {0, 0, 100, 100}};
    ui::ListBox lstGroups{this, "lstGroups", {0, 0, 100, 100}};
};

// With CallFromWizard set, the dialog skips the duplicate-name check and writes to the wizard's
// lists rather than to the document.
TEST_F(FileListTabTest, FromTheWizardTheDialogFillsTheWizardsListsWithoutATest) {
    WizardLists wizard(host_);
    wizard.lstGroups.AddItem("Программа (\\bin)");
    // The dialog is built directly and not through the window, so the document's file list has no
    // part in this test.
    FrmAddGroup dialog(host_);
    for (int round = 0; round < 2; ++round) {
        ExpectGroupDialog([this](ui::Form& form) {
            EXPECT_TRUE(static_cast<FrmAddGroup&>(form).CallFromWizard);
            host_.SetText(form, "txtGroupName", "Программа"); // the same name twice: no duplicate test
            host_.Click(form, "cmdOK");
        });
        // AddToWizard returns true when OK closes the dialog. Each round adds one block and one
        // summary.
        EXPECT_TRUE(dialog.AddToWizard({wizard.lstRealGroups, wizard.lstGroups}));
    }
    // The flag is set only for the duration of each AddToWizard call and is cleared afterwards.
    EXPECT_FALSE(dialog.CallFromWizard);
    const std::vector<std::string> block = {
        "[Group]",    "Name", "Программа", "Path", "\\Программа", "Desc", "Программная группа 1",
        "ModifyFlag", "0"};
    // Two identical blocks, 18 lines in all, are expected because both rounds used the same name
    // and the default path, description and an unchecked box.
    std::vector<std::string> blocks = block;
    blocks.insert(blocks.end(), block.begin(), block.end());
    EXPECT_EQ(ItemTexts(wizard.lstRealGroups), blocks);
    EXPECT_EQ(ItemTexts(wizard.lstGroups),
              (std::vector<std::string>{"Программа (\\bin)", "Программа (\\Программа)",
                                        "Программа (\\Программа)"}));
    ExpectGroupDialog([this](ui::Form& form) { host_.Click(form, "cmdCancel"); });
    // A cancelled dialog makes AddToWizard return false and leaves the three summaries as they
    // were.
    EXPECT_FALSE(dialog.AddToWizard({wizard.lstRealGroups, wizard.lstGroups}));
    EXPECT_EQ(wizard.lstGroups.Count(), 3);
    EXPECT_TRUE(window_.Model().files.display.empty());
}

TEST_F(FileListTabTest, ChosenFilesGoBeforeTheFocusedEntryInTheOrderChosen) {
    struct Case {
        int focus;
        ui::FileSelection chosen;
        std::vector<std::string> display;
        std::vector<std::string> partner;
        int focusAfter;
    };
    // With no focus, the chosen files go to the end and the focus stays at -1. With "y" focused at
    // 1, the new file goes to index 1, "y" moves to 2 and the focus follows it. With "x" focused
    // at 0, three files go in first and "x" ends up at 3. A root folder such as "C:\" gives
    // "C:\a.txt", with a single backslash.
    const Case cases[] = {
        {-1,
         {"C:\\", {"a.txt", "b.txt"}},
         {"x", "y", "a.txt", "b.txt"},
         {"C:\\Src\\x", "C:\\Src\\y", "C:\\a.txt", "C:\\b.txt"},
         -1},
        {1,
         {"C:\\Мои файлы", {"Приложение.exe"}},
         {"x", "Приложение.exe", "y"},
         {"C:\\Src\\x", "C:\\Мои файлы\\Приложение.exe", "C:\\Src\\y"},
         2},
        {0,
         {"D:\\Папка с пробелами", {"1.dll", "2.dll", "3.dll"}},
         {"1.dll", "2.dll", "3.dll", "x", "y"},
         {"D:\\Папка с пробелами\\1.dll", "D:\\Папка с пробелами\\2.dll", "D:\\Папка с пробелами\\3.dll",
          "C:\\Src\\x", "C:\\Src\\y"},
         3},
    };
    for (const Case& c : cases) {
        // Emptying the list before each case lets every case start from the same two entries, "x"
        // and "y".
        window_.ClearList(ListId::Files);
        AddEntries({"x", "y"});
        if (c.focus >= 0)
            host_.Select(window_, "lstFiles", c.focus);
        host_.ExpectOpenFiles(c.chosen);
        host_.Click(window_, "cmdAdd");
        EXPECT_EQ(window_.Model().files.display, c.display) << c.chosen.folder;
        EXPECT_EQ(window_.Model().files.partner, c.partner) << c.chosen.folder;
        EXPECT_EQ(window_.lstFiles.ListIndex(), c.focusAfter) << c.chosen.folder;
        ExpectListsInStep();
        // The first new entry sits at the old focus index, or at index 2 when there was no focus.
        // Its path appears in txtScript without a tick, so adding files regenerates the script at
        // once.
        EXPECT_NE(
            window_.txtScript.Text().find(c.partner[static_cast<std::size_t>(c.focus < 0 ? 2 : c.focus)]),
            std::string::npos);
    }
    // The host records every file dialog shown, and the last one is the picker for the final case.
    ASSERT_FALSE(host_.Dialogs().empty());
    EXPECT_EQ(host_.Dialogs().back().title, "Выбор файлов для добавки в список");
    EXPECT_EQ(host_.Dialogs().back().detail, "Все файлы(*.*)|*.*");

    const std::string text = window_.txtScript.Text();
    // A cancelled picker leaves the five entries of the last case and the script text exactly as
    // they were.
    host_.ExpectOpenFiles(std::nullopt);
    host_.Click(window_, "cmdAdd");
    EXPECT_EQ(window_.Model().files.display.size(), 5u);
    EXPECT_EQ(window_.txtScript.Text(), text);
}

// After each command that refills the list, the focused entry is still selected: a Delete right after
// removes it, instead of asking and then removing nothing.
TEST_F(FileListTabTest, TheFocusedEntryStaysSelectedSoThatDeleteRemovesIt) {
    // This gives the folder import in the second command one file to find in C:\Src.
    sandbox_.WriteHostFile("Src/z.txt", "x");
    const struct {
        std::string what;
        std::function<void()> command;
    } commands[] = {{"add files",
                     [this] {
                         host_.ExpectOpenFiles(ui::FileSelection{"C:\\", {"new.txt"}});
                         host_.Click(window_, "cmdAdd");
                     }},
                    {"import a folder",
                     [this] {
                         host_.ExpectModal("frmAddFolder", [this](ui::Form& form) {
                             host_.ExpectBrowseForFolder("C:\\Src");
                             host_.Click(form, "cmdOK");
                         });
                         host_.Click(window_, "cmdAddFolder");
                     }},
                    {"add a group", [this] {
                         ExpectGroupDialog([this](ui::Form& form) {
                             host_.SetText(form, "txtGroupName", "Группа");
                             host_.Click(form, "cmdOK");
                         });
                         host_.Click(window_, "cmdAddGroup");
                     }}};
    // The add command inserts before "x", so "x" moves to index 1. The import inserts before "x"
    // as well. The group command appends after it, so "x" stays at index 0. In every case the
    // focus has to follow "x".
    for (const auto& c : commands) {
        window_.ClearList(ListId::Files);
        AddEntries({"x", "y"});
        host_.Select(window_, "lstFiles", 0);
        c.command();
        const int focus = window_.lstFiles.ListIndex();
        ASSERT_GE(focus, 0) << c.what;
        EXPECT_EQ(window_.lstFiles.ItemText(focus), "x") << c.what;
        // If the focused row were not also selected, the Delete key would ask its question and
        // then find no selection to remove.
        EXPECT_TRUE(window_.lstFiles.Selected(focus)) << c.what;
        host_.ExpectMessageBox(ui::Answer::Yes, "Вы действительно хотите удалить этот файл из списка?");
        host_.KeyUp(window_, "lstFiles", ui::key::kDelete);
        // No "x" may remain, which shows that the row removed was the one focused and not some
        // other row.
        EXPECT_EQ(std::count(window_.Model().files.display.begin(), window_.Model().files.display.end(), "x"),
                  0)
            << c.what;
        ExpectListsInStep();
    }
}

/// The folder import on a real tree: Src with a file, Sub\Deep without files and Sub\Deep\More.
class FolderImportTest : public FileListTabTest {
  protected:
    // The tree gives Src one file of its own and three nested folders, of which only More holds a
    // file. The empty folder sits on C: outside Src.
    FolderImportTest() {
        sandbox_.WriteHostFile("Src/a.txt", "x");
        sandbox_.WriteHostFile("Src/Sub/Deep/More/Файл.txt", "x");
        std::filesystem::create_directories(sandbox_.OnC("Пустая папка"));
    }
    /// Works the dialog: picks `mode`, presses OK and chooses `folder` in the picker.
    void ExpectImport(std::string_view mode, std::string folder) {
        // The mode is copied into a std::string because the driver runs later, during the click,
        // after the string_view parameter may no longer point at live text.
        host_.ExpectModal("frmAddFolder", [this, mode = std::string(mode), folder](ui::Form& form) {
            EXPECT_EQ(form.Caption(), "Добавление папки");
            // The tab control stays disabled while the import dialog is shown.
            EXPECT_FALSE(window_.SSTab1.Enabled());
            host_.Click(form, mode);
            // The folder answer is queued before OK is pressed, because pressing OK opens the
            // folder picker.
            host_.ExpectBrowseForFolder(folder);
            host_.Click(form, "cmdOK");
        });
    }
};

// The 23 inserted lines are one file, three seven-line group blocks with no ModifyFlag line, and
// Файл.txt. They go in before "y", so "y" moves from index 1 to 1 + 23 = 24.
TEST_F(FolderImportTest, GroupsModeInsertsBlocksAtTheFocusAndCountsDownEveryItem) {
    AddEntries({"x", "y"});
    host_.Select(window_, "lstFiles", 1);
    std::vector<std::string> progress;
    // The hook runs on every event pump during the scan. It records the progress label of the
    // scanning window and checks that the document window refuses input meanwhile.
    host_.SetDoEventsHook([this, &progress] {
        for (ui::Form* form : host_.LoadedForms()) {
            if (form->Name() == "frmScanning") {
                EXPECT_EQ(form->Caption(), "Сканирование папки...");
                EXPECT_FALSE(window_.cmdAdd.AcceptsInput());
                EXPECT_FALSE(window_.lstFiles.AcceptsInput());
                progress.push_back(form->Find("lblProgress")->Text());
            }
        }
    });
    ExpectImport("optAddGroups", "C:\\Src");
    host_.Click(window_, "cmdAddFolder");
    const std::vector<std::string> display = {
        "x",    "a.txt", "[Group]",  "Name", "Sub",  "Path", "\\Sub",
        "Desc", "Sub",   "[Group]",  "Name", "Deep", "Path", "\\Sub\\Deep",
        "Desc", "Deep",  "[Group]",  "Name", "More", "Path", "\\Sub\\Deep\\More",
        "Desc", "More",  "Файл.txt", "y"};
    EXPECT_EQ(window_.Model().files.display, display);
    EXPECT_EQ(window_.Model().files.partner[1], "C:\\Src\\a.txt");
    // Index 6 holds the Path value "\Sub" of the first group block, so its partner is empty.
    EXPECT_EQ(window_.Model().files.partner[6], "");
    EXPECT_EQ(window_.Model().files.partner[23], "C:\\Src\\Sub\\Deep\\More\\Файл.txt");
    ExpectListsInStep();
    EXPECT_EQ(window_.lstFiles.ListIndex(), 24); // still on "y"
    EXPECT_TRUE(window_.SSTab1.Enabled());
    EXPECT_TRUE(window_.cmdAdd.AcceptsInput());
    EXPECT_NE(window_.txtScript.Text().find("\\Sub\\Deep\\More"), std::string::npos);
    // 23 items, refreshed at the first and every 10th; the folders being read before that.
    const std::vector<std::string> counted = {"Добавление файлов в список... (осталось 23)",
                                              "Добавление файлов в список... (осталось 13)",
                                              "Добавление файлов в список... (осталось 3)"};
    ASSERT_GE(progress.size(), counted.size());
    // The countdown is shown at the first item and then every tenth: 23, then 23 - 10 = 13, then
    // 3. The folder paths are shown before it, while the folders are being read.
    EXPECT_EQ(std::vector<std::string>(progress.end() - 3, progress.end()), counted);
    EXPECT_EQ(progress.front(), "C:\\Src");
    // The scanning window is unloaded once the import ends.
    for (ui::Form* form : host_.LoadedForms())
        EXPECT_NE(form->Name(), "frmScanning");
}

TEST_F(FolderImportTest, EachModeOfTheDialogReachesTheScan) {
    // Files only finds a.txt. Recursive also finds Файл.txt. Groups adds three seven-line blocks
    // on top of those two files, giving 2 + 3 * 7 = 23. The trailing backslash on the folder is
    // accepted.
    const std::pair<const char*, std::size_t> cases[] = {
        {"optJustAddFiles", 1}, {"optAddRecursive", 2}, {"optAddGroups", 2 + 3 * 7}};
    for (const auto& [mode, count] : cases) {
        window_.ClearList(ListId::Files);
        ExpectImport(mode, "C:\\Src\\");
        host_.Click(window_, "cmdAddFolder");
        EXPECT_EQ(window_.Model().files.display.size(), count) << mode;
    }
}

// The groups mode finds no item in an empty folder, so the import warns, restores the tab control
// and leaves both the list and the script text unchanged.
TEST_F(FolderImportTest, EmptyFolderWarnsAndChangesNothing) {
    AddEntries({"x"});
    const std::string text = window_.txtScript.Text();
    host_.ExpectModal("frmAddFolder", [this](ui::Form& form) {
        host_.Click(form, "optAddGroups");
        host_.ExpectBrowseForFolder("C:\\Пустая папка");
        host_.ExpectMessageBox(ui::Answer::Ok, "Никаких файлов не найдено!");
        host_.Click(form, "cmdOK");
    });
    host_.Click(window_, "cmdAddFolder");
    EXPECT_EQ(window_.Model().files.display, std::vector<std::string>{"x"});
    EXPECT_TRUE(window_.SSTab1.Enabled());
    EXPECT_EQ(window_.txtScript.Text(), text);
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].style, ui::mb::kExclamation);
    EXPECT_EQ(host_.MessageBoxes()[0].title, "Pakrona 4.0");
}

TEST_F(FolderImportTest, CancelledPickerKeepsTheDialogOpen) {
    host_.ExpectModal("frmAddFolder", [this](ui::Form& form) {
        // The files-only option is the one chosen when the dialog opens.
        EXPECT_EQ(static_cast<ui::CheckBox*>(form.Find("optJustAddFiles"))->Value(), 1);
        host_.ExpectBrowseForFolder(std::nullopt);
        host_.Click(form, "cmdOK");
        // A cancelled folder picker sends the user back to the dialog instead of closing it, and
        // Escape then closes it.
        EXPECT_TRUE(form.IsVisible());
        host_.PressEscape(form);
    });
    host_.Click(window_, "cmdAddFolder");
    EXPECT_TRUE(window_.Model().files.display.empty());
    EXPECT_TRUE(window_.SSTab1.Enabled());
    // The folder picker is the second dialog the host recorded.
    EXPECT_EQ(host_.Dialogs()[1].title, "Выберите папку.");
}

TEST_F(FileListTabTest, RenameChangesOnlyTheNameOfAFileEntry) {
    AddEntries({"a.exe"});
    // The appended lines are group keywords, their values and a final empty line. The partner
    // vector is padded with empty strings so that both vectors have 11 items.
    window_.Model().files.display.insert(
        window_.Model().files.display.end(),
        {"[Group]", "Name", "G", "Path", "\\G", "Desc", "D", "ModifyFlag", "0", ""});
    window_.Model().files.partner.resize(window_.Model().files.display.size());
    // The list boxes are rebuilt from the edited model with no focus, so the rows on screen match
    // the hand-made vectors.
    window_.RefillFileList(-1);
    std::vector<std::pair<std::string, std::string>> asked;
    std::string answer;
    // Replacing the input prompt records each question and its initial text and returns the
    // current answer, so no real input box is shown.
    window_.askText = [&asked, &answer](std::string_view prompt, std::string_view initial) {
        asked.emplace_back(prompt, initial);
        return answer;
    };
    // Group keywords, their values and an empty entry are never offered for renaming.
    for (int refused = 1; refused < window_.lstFiles.Count(); ++refused) {
        host_.Select(window_, "lstFiles", refused);
        host_.DoubleClick(window_, "lstFiles");
    }
    window_.lstFiles.SetListIndex(-1);
    host_.Click(window_, "cmdRenameFiles");
    EXPECT_TRUE(asked.empty());

    host_.Select(window_, "lstFiles", 0);
    // Both answers, "-1" on its own and "-1" with leading spaces and trailing words, leave the
    // name unchanged. They still count as questions asked.
    for (const char* kept : {"-1", "  -1 и дальше"}) {
        answer = kept;
        host_.Click(window_, "cmdRenameFiles");
        EXPECT_EQ(window_.Model().files.display[0], "a.exe") << kept;
    }
    answer = "Новое имя.exe";
    // Only the shown name changes, and the partner path stays. The script then lists the new name
    // followed by the old path.
    host_.DoubleClick(window_, "lstFiles");
    EXPECT_EQ(window_.Model().files.display[0], "Новое имя.exe");
    EXPECT_EQ(window_.Model().files.partner[0], "C:\\Src\\a.exe");
    EXPECT_EQ(window_.lstFiles.ItemText(0), "Новое имя.exe");
    EXPECT_NE(window_.txtScript.Text().find("Новое имя.exe\r\nC:\\Src\\a.exe"), std::string::npos);
    // Three questions were asked: the two answers that kept the name and the rename itself. The
    // refused rows and the unfocused click asked nothing.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], (std::pair<std::string, std::string>{"Введите новое название файла", "a.exe"}));
}

TEST_F(FileListTabTest, DeleteRemovesTheSelectionAfterTheQuestionUnlessTurnedOff) {
    const std::string question =
        "Вы действительно хотите удалить этот файл из списка?\r\n\r\nВНИМАНИЕ: Несмотря "
        "на то, что файл на диске не удаляется, результат этого действия нельзя отменить!";
    AddEntries({"a", "b", "c", "d"});
    // With nothing focused, Delete does nothing and shows no question, which is why only two boxes
    // are recorded below.
    host_.Click(window_, "cmdDelete"); // no focus: no question
    // Rows 1 and 3, "b" and "d", are selected together, and a single question covers both.
    host_.SelectItems(window_, "lstFiles", {1, 3});
    host_.ExpectMessageBox(ui::Answer::No, question);
    host_.Click(window_, "cmdDelete");
    EXPECT_EQ(window_.Model().files.display.size(), 4u);
    host_.ExpectMessageBox(ui::Answer::Yes, question);
    host_.KeyUp(window_, "lstFiles", ui::key::kDelete);
    EXPECT_EQ(window_.Model().files.display, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(window_.Model().files.partner, (std::vector<std::string>{"C:\\Src\\a", "C:\\Src\\c"}));
    ExpectListsInStep();
    EXPECT_EQ(window_.txtScript.Text().find("C:\\Src\\b"), std::string::npos);
    ASSERT_EQ(host_.MessageBoxes().size(), 2u);
    EXPECT_EQ(host_.MessageBoxes()[0].style, ui::mb::kQuestion | ui::mb::kYesNo);

    // Setting this value to "0" turns the question off, so the next Delete removes row 0, "a",
    // without a box.
    SetSetting("MSGBOXPARAMS", "DELETEFILEENTRYQUESTION", "0");
    host_.Select(window_, "lstFiles", 0);
    host_.KeyUp(window_, "lstFiles", 'A'); // other keys do nothing
    host_.Click(window_, "cmdDelete");
    EXPECT_EQ(window_.Model().files.display, std::vector<std::string>{"c"});
}

TEST_F(FileListTabTest, ClearEmptiesTheListWithoutAsking) {
    AddEntries({"a", "b"});
    // Clearing shows no message box and leaves both vectors and the script text with no trace of
    // the entries.
    host_.Click(window_, "cmdReset");
    EXPECT_EQ(window_.Model().files.Size(), 0u);
    EXPECT_EQ(window_.lstFiles.Count(), 0);
    EXPECT_EQ(window_.txtScript.Text().find("C:\\Src\\a"), std::string::npos);
}

TEST_F(FileListTabTest, SaveWritesFilesLstIntoThePackageFolderMakingItsFolders) {
    AddEntries({"Приложение.exe"});
    // The partner vector is resized to the four display lines, because a group line has no
    // partner.
    window_.Model().files.display.insert(window_.Model().files.display.end(), {"[Group]", "Name", "Справка"});
    window_.Model().files.partner.resize(4);
    // files.lst holds only the display lines, each ending in CRLF and encoded in Windows-1251.
    const std::string expected = common::cp1251::FromUtf8("Приложение.exe\r\n[Group]\r\nName\r\nСправка\r\n");

    // With no output folder given, the package folder is named from the program name plus
    // ".install" on drive C:, and it is created if missing.
    host_.Click(window_, "cmdSave"); // the default package folder of the program name
    EXPECT_EQ(sandbox_.ReadHostFile("Приложение v. 1.0.install/files.lst"), expected);

    // The trailing backslash is accepted, and both missing folders are created before the file is
    // written.
    window_.txtNSOutput.SetText("C:\\Мои пакеты\\Новый пакет\\");
    host_.Click(window_, "cmdSave");
    EXPECT_EQ(sandbox_.ReadHostFile("Мои пакеты/Новый пакет/files.lst"), expected);

    // A file stands where the package folder should be: files.lst cannot be written.
    sandbox_.WriteHostFile("Занято", "x");
    window_.txtNSOutput.SetText("C:\\Занято");
    host_.ExpectMessageBox(ui::Answer::Ok, "Список файлов не сохранен в C:\\Занято\\files.lst.");
    host_.Click(window_, "cmdSave");
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].style, ui::mb::kCritical);
    EXPECT_EQ(host_.MessageBoxes()[0].title, "Ошибка записи");
}

} // namespace
} // namespace script
