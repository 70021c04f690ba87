// workspace/tests/FrmNewDistributionUnitTest.cpp: the new-script dialog from the frame's and the document
// window's commands: an empty script, the wizard or an existing script in a new numbered window.
#include "workspace/FrmNewDistributionUnit.h"
#include "script/format/ScriptWriter.h"
#include "workspace/FrmWizard.h"
#include "workspace/tests/WorkspaceFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace workspace {
namespace {

class FrmNewDistributionUnitTest : public testing::WorkspaceFixture {};

// Each case picks one option and opens the dialog twice: first from the frame's mnuFileNew, which
// makes window 1, then from that window's mnuFileNewUnit, which makes window 2. Captions count up
// from 1, so the check at the end of each loop compares "Скрипт" plus the loop number.
TEST_F(FrmNewDistributionUnitTest, EachChoiceOpensANewNumberedWindow) {
    // Writes a script file whose program name differs from the default, so the optExisting case
    // can be told apart from optNormal by txtProgName alone.
    script::Script existing;
    existing.programName = "Скрипт из файла";
    WriteFile("C:\\Мои скрипты\\старый 1.scp",
              script::format::ScriptFileBytes(script::format::WriteScriptText(existing)));
    // `expect` is registered after the option click and before Enter. It answers the dialog the
    // chosen option shows next: the wizard closed with Escape, or the open dialog answered with
    // the file written above. optNormal needs nothing.
    const struct {
        std::string_view option;
        std::function<void()> expect;
        std::string_view programName;
        bool wizardShown;
    } cases[] = {
        {"optNormal", [] {}, "Приложение v. 1.0", false},
        {"optWizard",
         [&] {
             host_.ExpectModal("frmWizard", [&](ui::Form& wizard) {
                 EXPECT_EQ(static_cast<FrmWizard&>(wizard).PageIndex(), 0);
                 host_.PressEscape(wizard);
             });
         },
         "Приложение v. 1.0", true},
        {"optExisting", [&] { host_.ExpectOpenFile("C:\\Мои скрипты\\старый 1.scp"); }, "Скрипт из файла",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        // Each case starts its own frame and stops it at the end, so window numbering begins again
        // at "Скрипт1".
        FrmAllCommands& frame = Start();
        // "&Создать" of the frame, then "Созд&ать..." of the window it made: both modal.
        for (int window = 1; window <= 2; ++window) {
            host_.ExpectModal("frmNewDistributionUnit", [&](ui::Form& dialog) {
                EXPECT_EQ(dialog.Caption(), "Создание скрипта");
                // optNormal is selected each time the dialog opens, including the second opening
                // of a case whose first opening chose another option, so the choice is not carried
                // between openings.
                EXPECT_EQ(static_cast<FrmNewDistributionUnit&>(dialog).optNormal.Value(), 1);
                host_.Click(dialog, c.option);
                c.expect();
                host_.PressEnter(dialog);
                // After Enter the dialog is unloaded, not just hidden.
                EXPECT_FALSE(dialog.IsLoaded());
            });
            if (window == 1)
                host_.Click(frame, "mnuFileNew");
            else
                host_.Click(*frame.ActiveDocument(), "mnuFileNewUnit");
            // ASSERT ends the case if no window was made, since the next lines dereference
            // ActiveDocument().
            ASSERT_EQ(frame.OpenWindowCount(), window);
            EXPECT_EQ(frame.ActiveDocument()->Caption(), "Скрипт" + std::to_string(window));
            EXPECT_EQ(frame.ActiveDocument()->txtProgName.Text(), c.programName);
        }
        Stop();
    }
}

// Escape on the modal dialog from mnuFileNew opens no window. The frame's mnuFileNewUnit shows the
// same dialog without a modal loop, and its OK still opens exactly one window.
TEST_F(FrmNewDistributionUnitTest, CancelOpensNothingAndTheUnmodalDialogWorksAlike) {
    FrmAllCommands& frame = Start();
    host_.ExpectModal("frmNewDistributionUnit", [&](ui::Form& dialog) { host_.PressEscape(dialog); });
    host_.Click(frame, "mnuFileNew");
    EXPECT_EQ(frame.OpenWindowCount(), 0);

    host_.Click(frame, "mnuFileNewUnit");
    // dynamic_cast gives null if another form is active, and the ASSERT stops before that pointer
    // is used.
    auto* dialog = dynamic_cast<FrmNewDistributionUnit*>(host_.ActiveForm());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_FALSE(host_.IsModal(*dialog));
    host_.Click(*dialog, "cmdOK");
    EXPECT_FALSE(dialog->IsLoaded());
    EXPECT_EQ(frame.OpenWindowCount(), 1);
}

} // namespace
} // namespace workspace
