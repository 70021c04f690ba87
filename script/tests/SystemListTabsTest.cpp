// Tests of the tabs " Системные файлы" and " Установка шрифтов": both tabs run through one table of
// what differs between them.
#include "script/editor/SystemListTabs.h"
#include "common/Cp1251.h"
#include "script/tests/DocumentWindowFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace script {
namespace {

using Lines = std::vector<std::string>;

// One row per tab: the control names, its page in SSTab1, its section key, the add dialog's title
// and filter, the MSGBOXPARAMS setting for the delete question, the question's text, the saved
// list's file name, and the model member.
struct Tab {
    const char* list;
    const char* paths;
    const char* add;
    const char* remove;
    const char* clear;
    const char* save;
    int page;
    std::string optionKey;
    std::string title;
    std::string filter;
    std::string setting;
    std::string question;
    std::string listFile;
    // A pointer to member lets Model() reach this tab's PairList inside window_.Model().
    PairList Script::*model;
};

// Prints only the section key, so gtest shows a failing parameter as readable text.
void PrintTo(const Tab& tab, std::ostream* out) {
    *out << tab.optionKey;
}

// Ending appended to both tabs' delete questions.
const std::string kWarning =
    "\r\n\r\nВНИМАНИЕ: Несмотря на то, что файл на диске не удаляется, результат этого "
    "действия нельзя отменить!";

const Tab kTabs[] = {
    {"lstSystemFiles", "lstSysPaths", "cmdAddSysFile", "cmdDelSystemFile", "cmdSysReset", "cmdSaveSys", 4,
     "SystemFiles", "Выбор файла для добавки в список системных",
     "Управляющие элементы(*.ocx)|*.ocx|Компоненты приложений (*.dll)|*.dll|Дополнения к элементам "
     "(*.dep;*.srg;*.oca)|*.dep;*.srg;*.oca|Файлы настроек "
     "(*.ini;*.inf;*.dat;*.lst)|*.ini;*.inf;*.dat;*.lst|Файлы "
     "автоматизации (*.tlb;*.olb)|*.tlb;*.olb",
     "DELETESYSTEMFILEENTRYQUESTION",
     "Вы действительно хотите удалить этот системный файл из списка?" + kWarning, "sys.lst",
     &Script::systemFiles},
    {"lst13", "lstFontPaths", "cmdAdd13", "cmdDel13", "cmdClear13", "cmdSave13", 5, "FontFiles",
     "Выбор файла для добавки в список шрифтов",
     "Растровые шрифты (*.fon;*.fnt)|*.fon;*.fnt|Шрифты TrueType и OpenType (*.ttf)|*.ttf",
     "DELETEFONTFILEENTRYQUESTION", "Вы действительно хотите удалить этот файл шрифта из списка?" + kWarning,
     "fonts.lst", &Script::fonts},
};

// Each test runs once per row, on a window opened on that row's page.
class SystemListTabsTest : public DocumentWindowFixture, public ::testing::WithParamInterface<Tab> {
  protected:
    // The row is copied in the constructor, so the window is open on the right page before the
    // test body runs.
    SystemListTabsTest() : tab_(GetParam()) {
        Open();
        host_.Select(window_, "SSTab1", tab_.page);
    }

    PairList& Model() { return window_.Model().*tab_.model; }
    // Find returns the base control; every name passed here belongs to a list control.
    const ui::ListControl& List(const char* name) {
        return static_cast<const ui::ListControl&>(*window_.Find(name));
    }
    /// Adds through the dialog, which returns `names` in `folder`.
    void Add(const std::string& folder, const Lines& names) {
        // The dialog's result is queued before the click. Passing std::nullopt, as at 513, stands
        // for a cancelled dialog.
        host_.ExpectOpenFiles(ui::FileSelection{folder, names});
        host_.Click(window_, tab_.add);
    }

    Tab tab_;
};

// The add and remove captions differ by page, while clear and save share theirs. All four buttons
// live in picPage(n), and the paths list stays hidden.
TEST_P(SystemListTabsTest, TheTabShowsItsControlsOnItsPage) {
    const std::pair<const char*, const char*> captions[] = {
        {tab_.remove, tab_.page == 4 ? "&Удалить файлы" : "&Удалить шрифты"},
        {tab_.add, tab_.page == 4 ? "&Добавить файлы" : "&Добавить шрифты"},
        {tab_.clear, "Очи&стить список"},
        {tab_.save, "С&охранить список"}};
    for (const auto& [name, caption] : captions) {
        EXPECT_EQ(window_.Find(name)->Text(), caption);
        EXPECT_EQ(window_.Find(name)->Container(),
                  window_.Find("picPage(" + std::to_string(tab_.page) + ")"));
    }
    EXPECT_FALSE(window_.Find(tab_.paths)->Visible());
}

TEST_P(SystemListTabsTest, AddingAppendsTheChosenFilesWithTheirFullPaths) {
    Add("C:\\Мои файлы", {"comctl32.ocx"});
    EXPECT_EQ(host_.Dialogs().back().title, tab_.title);
    EXPECT_EQ(host_.Dialogs().back().detail, tab_.filter);
    EXPECT_EQ(host_.Dialogs().back().kind, ui::headless::DialogKind::OpenFiles);
    // Two chosen together in a drive root: a single "\" after the drive. The list grows at its end,
    // whatever has the focus, and the same file may come twice.
    host_.Select(window_, tab_.list, 0);
    // For a drive root the path is "C:\a.ttf", with a single backslash after the drive.
    Add("C:\\", {"a.ttf", "b.fon"});
    Add("C:\\Мои файлы", {"comctl32.ocx"});
    const Lines names{"comctl32.ocx", "a.ttf", "b.fon", "comctl32.ocx"};
    const Lines paths{"C:\\Мои файлы\\comctl32.ocx", "C:\\a.ttf", "C:\\b.fon", "C:\\Мои файлы\\comctl32.ocx"};
    EXPECT_EQ(Model().display, names);
    EXPECT_EQ(Model().partner, paths);
    EXPECT_EQ(ItemTexts(List(tab_.list)), names);
    EXPECT_EQ(ItemTexts(List(tab_.paths)), paths);
    // The section holds each name immediately followed by its path.
    EXPECT_EQ(SectionLines(tab_.optionKey),
              (Lines{names[0], paths[0], names[1], paths[1], names[2], paths[2], names[3], paths[3]}));

    // A cancelled dialog adds nothing.
    host_.ExpectOpenFiles(std::nullopt);
    host_.Click(window_, tab_.add);
    EXPECT_EQ(Model().display, names);
}

// lonely.dll has no path line in the loaded file. The written section gives it an empty path, so
// two.dll stays paired with its own path instead of shifting.
TEST_P(SystemListTabsTest, AnEntryAddedAfterAnOddSectionGetsItsOwnPath) {
    sandbox_.WriteHostFile("s.scp", "Pakrona 4 Script File\r\n\r\nSet Option " + tab_.optionKey +
                                        "=\r\none.dll\r\nC:\\one.dll\r\nlonely.dll\r\nEndScript\r\n");
    ASSERT_TRUE(window_.LoadIt("C:\\s.scp").ok());
    EXPECT_EQ(ItemTexts(List(tab_.list)), (Lines{"one.dll", "lonely.dll"}));
    Add("C:\\Sys", {"two.dll"});
    EXPECT_EQ(SectionLines(tab_.optionKey),
              (Lines{"one.dll", "C:\\one.dll", "lonely.dll", "", "two.dll", "C:\\Sys\\two.dll"}));
}

TEST_P(SystemListTabsTest, DeletingRemovesEverySelectedEntryAndItsPathOnly) {
    Add("C:\\S", {"a", "b", "c", "d", "e"});
    host_.SelectItems(window_, tab_.list, {1, 3, 4});
    // Selecting names also selects the same indices in the hidden paths list.
    EXPECT_EQ(List(tab_.paths).SelectedIndices(), (std::vector<int>{1, 3, 4}));
    host_.ExpectMessageBox(ui::Answer::Yes);
    // Answering Yes removes b, d and e together with their paths, leaving a and c.
    host_.Click(window_, tab_.remove);
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].text, tab_.question);
    EXPECT_EQ(host_.MessageBoxes()[0].style, ui::mb::kQuestion | ui::mb::kYesNo);
    EXPECT_EQ(host_.MessageBoxes()[0].title, "Pakrona 4.0");
    EXPECT_EQ(Model().display, (Lines{"a", "c"}));
    EXPECT_EQ(Model().partner, (Lines{"C:\\S\\a", "C:\\S\\c"}));
    EXPECT_EQ(ItemTexts(List(tab_.list)), (Lines{"a", "c"}));
    EXPECT_EQ(ItemTexts(List(tab_.paths)), (Lines{"C:\\S\\a", "C:\\S\\c"}));
    EXPECT_EQ(SectionLines(tab_.optionKey), (Lines{"a", "C:\\S\\a", "c", "C:\\S\\c"}));
}

TEST_P(SystemListTabsTest, DeletingAsksAsTheSettingSays) {
    Add("C:\\S", {"a", "b"});
    // With nothing selected there is no question and no removal, so no answer needs to be queued.
    host_.Click(window_, tab_.remove); // nothing has the focus: no question, nothing removed
    host_.Select(window_, tab_.list, 0);
    host_.ExpectMessageBox(ui::Answer::No);
    host_.Click(window_, tab_.remove);
    EXPECT_EQ(Model().display, (Lines{"a", "b"}));

    // A "0" under MSGBOXPARAMS for this tab skips the question. The count of message boxes stays
    // at the single earlier No.
    SetSetting("MSGBOXPARAMS", tab_.setting, "0");
    host_.Select(window_, tab_.list, 1);
    host_.Click(window_, tab_.remove);
    EXPECT_EQ(Model().display, Lines{"a"});
    EXPECT_EQ(host_.MessageBoxes().size(), 1u);
}

TEST_P(SystemListTabsTest, ClearingEmptiesTheListAndItsSectionWithoutAsking) {
    Add("C:\\S", {"a", "b"});
    host_.Select(window_, tab_.list, 0);
    host_.Click(window_, tab_.clear);
    EXPECT_EQ(Model().Size(), 0u);
    EXPECT_EQ(List(tab_.list).Count(), 0);
    EXPECT_EQ(List(tab_.paths).Count(), 0);
    EXPECT_EQ(SectionLines(tab_.optionKey), Lines{});
    EXPECT_TRUE(host_.MessageBoxes().empty());
    // The list is empty, so removing raises no question; no answer is queued.
    host_.Click(window_, tab_.remove); // an empty list: nothing to ask
}

// The list file goes into the package folder taken from txtNSOutput. An empty field uses "<program
// name>.install" on C:, a folder path is used as given, and a drive root writes straight into the
// root. Names are written in Windows-1251, each ending with CR LF.
TEST_P(SystemListTabsTest, SavingWritesTheNamesIntoThePackageFolder) {
    struct Case {
        std::string output;  // the field " Компиляция скрипта"
        std::string written; // below drive C:
    };
    const Case cases[] = {
        {"", "Приложение v. 1.0.install/" + tab_.listFile},
        {"C:\\Новая папка\\Пакет\\", "Новая папка/Пакет/" + tab_.listFile},
        {"C:\\", tab_.listFile},
    };
    Add("C:\\S", {"первый.dll", "b.ttf"});
    for (const Case& c : cases) {
        window_.txtNSOutput.SetText(c.output); // typed on the tab " Компиляция скрипта"
        host_.Click(window_, tab_.save);
        EXPECT_EQ(sandbox_.ReadHostFile(c.written), common::cp1251::FromUtf8("первый.dll\r\nb.ttf\r\n"))
            << c.output;
    }
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

TEST_P(SystemListTabsTest, AListThatCannotBeSavedIsReported) {
    // A file named Busy stands where the folder should be. Saving fails with a critical "Ошибка
    // записи" box.
    sandbox_.WriteHostFile("Busy", "a file where the package folder should be");
    window_.txtNSOutput.SetText("C:\\Busy");
    host_.ExpectMessageBox(ui::Answer::Ok, "Путь не найден");
    host_.Click(window_, tab_.save);
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].title, "Ошибка записи");
    EXPECT_EQ(host_.MessageBoxes()[0].style, ui::mb::kCritical);
}

// Names the two instances by page, so test names stay readable.
INSTANTIATE_TEST_SUITE_P(Tabs, SystemListTabsTest, ::testing::ValuesIn(kTabs),
                         [](const ::testing::TestParamInfo<Tab>& info) {
                             return std::string(info.param.page == 4 ? "SystemFiles" : "Fonts");
                         });

// Loading a script fills both tabs' name and path lists. ClearList(ListId::Fonts) then empties
// only the fonts tab.
TEST_F(DocumentWindowFixture, ReadingAScriptFillsBothLists) {
    Open();
    sandbox_.WriteHostFile(
        "s.scp", common::cp1251::FromUtf8(
                     "Pakrona 4 Script File\r\n\r\nSet Option SystemFiles=\r\nмой.ocx\r\nC:\\мой.ocx\r\n"
                     "Set Option FontFiles=\r\nf.ttf\r\nD:\\f.ttf\r\nEndScript\r\n"));
    ASSERT_TRUE(window_.LoadIt("C:\\s.scp").ok());
    EXPECT_EQ(ItemTexts(window_.lstSystemFiles), Lines{"мой.ocx"});
    EXPECT_EQ(ItemTexts(window_.lstSysPaths), Lines{"C:\\мой.ocx"});
    EXPECT_EQ(ItemTexts(window_.lst13), Lines{"f.ttf"});
    EXPECT_EQ(ItemTexts(window_.lstFontPaths), Lines{"D:\\f.ttf"});
    window_.ClearList(ListId::Fonts);
    EXPECT_EQ(window_.lst13.Count(), 0);
    EXPECT_EQ(window_.lstSystemFiles.Count(), 1);
}

} // namespace
} // namespace script
