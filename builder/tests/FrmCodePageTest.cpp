// builder/tests/FrmCodePageTest.cpp: the language window's buttons and close box.
#include "builder/FrmCodePage.h"

#include "ui/headless/GTestFailures.h"
#include "ui/headless/HeadlessHost.h"

#include <gtest/gtest.h>

#include <string>

namespace builder {
namespace {

using common::package::Language;

// staysOpen is the visibility expected after the button. expected is the language reported
// afterwards.
struct Case {
    std::string name;
    std::string button; // empty: the close box
    bool staysOpen;
    Language expected;
};

TEST(FrmCodePageTest, ButtonsAfterChoosingEnglish) {
    // English is chosen in every case. Only cmdYes keeps it; cmdDefault leaves the window open and
    // reports Russian.
    for (const Case& c :
         {Case{"yes", "cmdYes", false, Language::English}, Case{"no", "cmdNo", false, Language::Russian},
          Case{"default", "cmdDefault", true, Language::Russian},
          Case{"close box", "", false, Language::Russian}}) {
        SCOPED_TRACE(c.name);
        // A fresh host and window for each case, so no choice carries over.
        ui::headless::HeadlessHost host;
        ui::headless::ReportFailuresToGTest(host);
        FrmCodePage window(host);
        window.Show();
        EXPECT_EQ(window.cboLangCode.ListIndex(), 0);
        EXPECT_EQ(window.cboLangCode.ItemText(0), "Русский (Россия)");
        EXPECT_EQ(window.cboLangCode.ItemText(1), "Английский (США)");
        host.Select(window, "cboLangCode", 1);
        if (c.button.empty())
            host.Close(window);
        else
            host.Click(window, c.button);
        EXPECT_EQ(window.IsVisible(), c.staysOpen);
        EXPECT_EQ(window.Choice(), c.expected);
    }
}

TEST(FrmCodePageTest, EveryShowingStartsFromRussian) {
    ui::headless::HeadlessHost host;
    FrmCodePage window(host);
    window.Show();
    host.Select(window, "cboLangCode", 1);
    window.Unload();
    // Showing the window again after Unload resets the combo, even though English was chosen
    // before.
    window.Show();
    EXPECT_EQ(window.Choice(), Language::Russian);
}

} // namespace
} // namespace builder
