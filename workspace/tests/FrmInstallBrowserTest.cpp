// workspace/tests/FrmInstallBrowserTest.cpp: the distribution browser and its properties window, headless:
// which folders are listed under which names and sizes, the selection texts, and the properties text.
#include "workspace/FrmInstallBrowser.h"
#include "workspace/FrmCCData.h"
#include "workspace/PackageList.h"
#include "workspace/tests/WorkspaceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace workspace {
namespace {

using Row = std::vector<std::string>;

// Fixture for the distribution browser. Packages are written into the fake file system before the
// frame starts.
class FrmInstallBrowserTest : public testing::WorkspaceFixture {
  protected:
    // The file holds exactly `size` bytes, so listed sizes equal byte counts.
    void WriteSized(std::string_view path, std::size_t size) { WriteFile(path, std::string(size, 'x')); }
    /// Two packages, the second without setup.rar, and what must not be listed.
    void WritePackages() {
        // Expected: a match on ".install" that ignores case; a missing file, or an empty
        // Unpak.exe, shows as "(н/д)". Nested folders, a file named like a package, and folders
        // without the suffix are not listed.
        WriteSized("C:\\Приложение v. 1.0.install\\Setup.exe", 70000);
        WriteSized("C:\\Приложение v. 1.0.install\\Unpak.exe", 50000);
        WriteSized("C:\\Приложение v. 1.0.install\\setup.rar", 123456);
        WriteFile("C:\\Приложение v. 1.0.install\\archi.ini", "1\r\n");
        WriteSized("C:\\Second.INSTALL\\Setup.exe", 70001);
        WriteSized("C:\\Second.INSTALL\\Unpak.exe", 0);
        // maint.ini's presence makes "Только удаление" read "Да" for Second. archi.ini with "1"
        // makes "Архивный" read "Да" for the first package.
        WriteFile("C:\\Second.INSTALL\\maint.ini", "");
        WriteSized("C:\\Old.install.bak\\Setup.exe", 5);
        WriteSized("C:\\Пакеты\\Вне корня.install\\Setup.exe", 9);
        WriteFile("C:\\Файл.install", "not a folder");
        WriteSized("C:\\Program Files\\Setup.exe", 1);
    }
    // Rows are sorted so comparisons do not depend on the list view's order. Columns 1 to 3 hold
    // the three sizes.
    static std::vector<Row> Rows(const ui::ListView& list) {
        std::vector<Row> rows;
        for (int i = 0; i < list.Count(); ++i)
            rows.push_back({list.ItemText(i), list.SubItem(i, 1), list.SubItem(i, 2), list.SubItem(i, 3)});
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    static int RowOf(const ui::ListView& list, std::string_view name) {
        for (int i = 0; i < list.Count(); ++i)
            if (list.ItemText(i) == name)
                return i;
        return -1;
    }
};

TEST_F(FrmInstallBrowserTest, ListsThePackageFoldersDirectlyUnderTheDriveRoot) {
    WritePackages();
    std::vector<Row> listed;
    for (const PackageEntry& p : ListPackages(fs_))
        listed.push_back({p.name, p.setupSize, p.uninstallSize, p.archiveSize});
    std::sort(listed.begin(), listed.end());
    const std::vector<Row> expected = {
        {"Old.ins", "5", "(н/д)", "(н/д)"},
        {"Second", "70001", "(н/д)", "(н/д)"},
        {"Приложение v. 1.0", "70000", "50000", "123456"},
    };
    // The same expected rows are checked twice: from ListPackages directly, and in the browser
    // opened from start-page link 3.
    EXPECT_EQ(listed, expected);

    FrmAllCommands& frame = Start();
    host_.Click(frame, "lblLink(3)");
    auto* browser = dynamic_cast<FrmInstallBrowser*>(host_.ActiveForm());
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->IsVisible());
    // Opened from the start page, the browser is modeless.
    EXPECT_FALSE(host_.IsModal(*browser));
    EXPECT_EQ(browser->Caption(), "Дистрибутивы (C:\\)");
    EXPECT_EQ(browser->lvwInstallations.columns,
              (std::vector<std::string>{"Имя", "Setup, байт", "Uninstall, байт", "Архив, байт"}));
    EXPECT_EQ(Rows(browser->lvwInstallations), expected);
}

TEST_F(FrmInstallBrowserTest, TheSelectionShowsItsNameAndSizes) {
    WritePackages();
    FrmAllCommands& frame = Start();
    host_.Click(frame, "lblLink(3)");
    auto& browser = dynamic_cast<FrmInstallBrowser&>(*host_.ActiveForm());
    EXPECT_EQ(browser.lblSelected.Text(), "(ничего не выбрано)");
    EXPECT_EQ(browser.lblStats.Text(), "Размер архива:\r\nРазмер Setup:\r\nРазмер Uninstall:");
    EXPECT_EQ(browser.lblSelected.toolTip, "Имя дистрибутива");
    // Each selection's stats text puts a blank line after the archive size. With nothing selected,
    // the three labels have no values.
    const struct {
        std::string_view name;
        std::string_view stats;
    } cases[] = {
        {"Приложение v. 1.0", "Размер архива: 123456\r\n\r\nРазмер Setup: 70000\r\nРазмер Uninstall: 50000"},
        {"Second", "Размер архива: (н/д)\r\n\r\nРазмер Setup: 70001\r\nРазмер Uninstall: (н/д)"},
    };
    for (const auto& c : cases) {
        host_.Select(browser, "lvwInstallations", RowOf(browser.lvwInstallations, c.name));
        EXPECT_EQ(browser.lblSelected.Text(), c.name);
        EXPECT_EQ(browser.lblStats.Text(), c.stats);
    }
    host_.Select(browser, "lvwInstallations", -1);
    EXPECT_EQ(browser.lblSelected.Text(), "(ничего не выбрано)");
    host_.Click(browser, "lblCloseTheWindow");
    EXPECT_FALSE(browser.IsLoaded());
}

TEST_F(FrmInstallBrowserTest, PropertiesOfTheSelectedPackage) {
    WritePackages();
    const struct {
        std::string_view name;
        std::string_view text;
    } cases[] = {
        {"Приложение v. 1.0",
         "Имя: Приложение v. 1.0\r\nПапка: C:\\Приложение v. 1.0.install\r\n\r\nПараметры "
         "дистрибутива.\r\n\r\nАрхивный: Да\r\nТолько удаление: Нет"},
        {"Second", "Имя: Second\r\nПапка: C:\\Second.install\r\n\r\nПараметры дистрибутива.\r\n\r\nАрхивный: "
                   "Нет\r\nТолько удаление: Да"},
    };
    // The toolbar's browse button shows the browser modally. The expectation queued before that
    // click runs the whole check inside it.
    FrmAllCommands& frame = Start();
    // The toolbar shows it modally: the test works it inside.
    host_.ExpectModal("frmInstallBrowser", [&](ui::Form& form) {
        auto& browser = static_cast<FrmInstallBrowser&>(form);
        // With nothing selected the link, a double click and Enter do nothing.
        host_.Click(browser, "lblView");
        host_.DoubleClick(browser, "lvwInstallations");
        host_.PressEnter(browser);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // The text from PackagePropertiesText must match the window's text. The folder is
            // written as "C:\Second.install" even though the folder on disk was created as
            // ".INSTALL".
            EXPECT_EQ(PackagePropertiesText(fs_, c.name), c.text);
            host_.Select(browser, "lvwInstallations", RowOf(browser.lvwInstallations, c.name));
            // Three ways to open the properties: the link, a double click, or Enter. Each opening
            // copies the text to the clipboard and opens help.
            const std::function<void()> opens[] = {[&] { host_.Click(browser, "lblView"); },
                                                   [&] { host_.DoubleClick(browser, "lvwInstallations"); },
                                                   [&] { host_.PressEnter(browser); }};
            for (const auto& open : opens) {
                host_.ExpectModal("frmCCData", [&](ui::Form& shown) {
                    auto& properties = static_cast<FrmCCData&>(shown);
                    EXPECT_EQ(properties.Caption(), "Информация о дистрибутиве");
                    EXPECT_EQ(properties.lblCCTextData.Text(), c.text);
                    EXPECT_EQ(properties.linTop.Bounds().width, properties.Bounds().width);
                    host_.Click(properties, "cmdCopy");
                    host_.Click(properties, "cmdHelp");
                    host_.Click(properties, "cmdClose");
                });
                open();
                EXPECT_EQ(host_.ClipboardText(), c.text);
            }
        }
        host_.Click(browser, "lblCloseTheWindow");
    });
    host_.ClickToolbarButton(frame, "tbStandard", "browse");
    // Two packages times three openings gives 6 help openings.
    EXPECT_EQ(std::count(shell_.opened.begin(), shell_.opened.end(),
                         std::string(testing::kToolFolder) + "\\pakst.chm"),
              6);
}

TEST_F(FrmInstallBrowserTest, BoolTextPairs) {
    const struct {
        // BoolText(value, yesNo, english): yesNo picks the Yes/No pair over True/False, and
        // english picks English over Russian words.
        bool yesNo, english;
        std::string_view yes, no;
    } cases[] = {{true, false, "Да", "Нет"},
                 {false, false, "Истина", "Ложь"},
                 {true, true, "Yes", "No"},
                 {false, true, "True", "False"}};
    for (const auto& c : cases) {
        EXPECT_EQ(BoolText(true, c.yesNo, c.english), c.yes);
        EXPECT_EQ(BoolText(false, c.yesNo, c.english), c.no);
    }
}

} // namespace
} // namespace workspace
