// Tests of the headless host: scripted message boxes and dialogs, failures for unexpected ones, the
// virtual clock, modal forms, Run/Quit and the driving helpers.
#include "ui/headless/HeadlessHost.h"

#include "ui/tests/SampleForm.h"

#include <gtest/gtest.h>

namespace ui::test {
namespace {

using headless::DialogKind;
using headless::HeadlessHost;

// TearDown calls VerifyDone, so a test fails when any scripted answer is still unused at its end.
class HeadlessHostTest : public HeadlessTest {
  protected:
    void TearDown() override { host.VerifyDone(); }
    SampleForm form{host};
};

TEST(HeadlessHostFailures, UnexpectedMessageBoxIsAFailureAndDismissed) {
    HeadlessHost host;
    std::vector<std::string> reported;
    // Without the fixture, this handler collects failures instead of failing the test, which lets
    // the test inspect them.
    host.SetFailureHandler([&](const std::string& m) { reported.push_back(m); });
    // An unscripted box counts as one failure whose message contains the box text. It is still
    // recorded with its title and answered with No for a Yes/No box.
    const Answer answer = host.MessageBox("Удалить файл?", mb::kYesNo | mb::kQuestion, "Pakrona 4.0");
    EXPECT_EQ(answer, Answer::No);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("Удалить файл?"), std::string::npos);
    EXPECT_EQ(host.Failures(), reported);
    ASSERT_EQ(host.MessageBoxes().size(), 1u);
    EXPECT_EQ(host.MessageBoxes()[0].title, "Pakrona 4.0");
}

TEST(HeadlessHostFailures, DismissAnswersFollowTheButtons) {
    struct Case {
        int style;
        Answer answer;
    };
    const Case cases[] = {
        {mb::kOkOnly, Answer::Ok},
        {mb::kOkCancel, Answer::Cancel},
        {mb::kAbortRetryIgnore, Answer::Abort},
        {mb::kYesNoCancel | mb::kExclamation, Answer::Cancel},
        {mb::kYesNo, Answer::No},
        {mb::kRetryCancel, Answer::Cancel},
    };
    // Each case uses a fresh host so that each unscripted box counts exactly one failure. The
    // dismiss answer is Cancel where that button exists, otherwise No, Abort or Ok.
    for (const Case& c : cases) {
        HeadlessHost host;
        EXPECT_EQ(host.MessageBox("x", c.style, ""), c.answer) << c.style;
        EXPECT_EQ(host.Failures().size(), 1u);
    }
}

TEST(HeadlessHostFailures, WrongKindAndLeftoverScriptAreFailures) {
    HeadlessHost host;
    host.ExpectOpenFile("C:\\a.scp");
    host.ExpectInputBox("name");
    // The script expects an open-file dialog first, so this box is a failure answered Ok. It does
    // not use up the OpenFile entry, which the next call still returns.
    EXPECT_EQ(host.MessageBox("x", 0, ""), Answer::Ok);
    EXPECT_EQ(host.Failures().size(), 1u);
    EXPECT_EQ(host.OpenFileDialog({}), "C:\\a.scp");
    // The unused InputBox entry makes VerifyDone return false and add a failure, and it empties
    // the script.
    EXPECT_FALSE(host.VerifyDone());
    EXPECT_EQ(host.Failures().size(), 2u);
    EXPECT_EQ(host.PendingExpectations(), 0);
}

TEST(HeadlessHostFailures, UnexpectedModalFormIsHiddenAndReported) {
    HeadlessHost host;
    SampleForm form{host};
    // With no ExpectModal, ShowModal still returns: the form is hidden but stays loaded, and one
    // failure is counted.
    form.ShowModal();
    EXPECT_EQ(host.Failures().size(), 1u);
    EXPECT_FALSE(form.IsVisible());
    EXPECT_TRUE(form.IsLoaded());
}

TEST(HeadlessHostFailures, MessageBoxTextMustContainTheScriptedPart) {
    HeadlessHost host;
    host.ExpectMessageBox(Answer::Yes, "прервать");
    // The scripted text must be a part of the box text. On a mismatch the scripted answer is still
    // returned, but a failure is counted.
    EXPECT_EQ(host.MessageBox("Выйти?", mb::kYesNo, "Выход"), Answer::Yes);
    EXPECT_EQ(host.Failures().size(), 1u);
}

TEST_F(HeadlessHostTest, ScriptedAnswersAreReturnedInOrder) {
    host.SetTitle("Pakrona 4.0");
    host.ExpectMessageBox(Answer::Yes, "прервать");
    host.ExpectOpenFile(std::nullopt);
    host.ExpectMessageBox(Answer::No);
    host.ExpectInputBox("Группа 1");
    host.ExpectChooseColor(0x808000u);
    // Entries are used in the order they were scripted, across kinds.
    EXPECT_EQ(host.MessageBox("Вы действительно хотите прервать установку?", mb::kYesNo | mb::kExclamation,
                              "Выход из установки"),
              Answer::Yes);
    FileDialogOptions options;
    options.title = "Открыть";
    EXPECT_EQ(host.OpenFileDialog(options), std::nullopt);
    EXPECT_EQ(host.MessageBox("Сохранить?", mb::kYesNoCancel, ""), Answer::No);
    EXPECT_EQ(host.InputBox("Имя группы", "", "x"), "Группа 1");
    EXPECT_EQ(host.ChooseColor(0), 0x808000u);
    ASSERT_EQ(host.MessageBoxes().size(), 2u);
    EXPECT_EQ(host.MessageBoxes()[0].title, "Выход из установки");
    EXPECT_EQ(host.MessageBoxes()[0].style, mb::kYesNo | mb::kExclamation);
    // MessageBoxes holds only the two boxes, while Dialogs records all five calls in order, with
    // the open-file dialog at index 1.
    EXPECT_EQ(host.MessageBoxes()[1].title, "Pakrona 4.0") << "an empty title gives the program's title";
    EXPECT_EQ(host.Dialogs().size(), 5u);
    EXPECT_EQ(host.Dialogs()[1].kind, DialogKind::OpenFile);
}

TEST_F(HeadlessHostTest, TimersRunInTimeOrderOnTheVirtualClock) {
    form.Show();
    host.AdvanceTime(99);
    // The two events are Load and Activate from Show. Timers first fire a full interval after the
    // form is shown.
    EXPECT_EQ(form.events.size(), 2u) << "nothing due before 100 ms";
    form.events.clear();
    host.AdvanceTime(401); // now 500: timA at 100..500, timB at 250 and 500
    // timA fires at 100, 200, 300, 400 and 500, and timB at 250 and 500. At the tie at 500, timA
    // comes first.
    EXPECT_EQ(form.events,
              (std::vector<std::string>{"timA", "timA", "timB", "timA", "timA", "timA", "timB"}));
    EXPECT_EQ(host.Now(), 500);
}

TEST_F(HeadlessHostTest, TimersStopWhenDisabledAndRestartTheirCount) {
    form.timB.SetEnabled(false);
    form.Show();
    form.events.clear();
    host.AdvanceTime(150);      // timA at 100
    // SetInterval counts again from the current time, 150. So the next tick is at 350, not 200 or
    // 300, and only one more fires before 450.
    form.timA.SetInterval(200); // restarts: next at 350
    host.AdvanceTime(300);
    EXPECT_EQ(form.events, (std::vector<std::string>{"timA", "timA"}));
    form.timA.SetEnabled(false);
    form.events.clear();
    host.AdvanceTime(1000);
    EXPECT_TRUE(form.events.empty());
}

// Timers run neither before Show nor after Unload.
TEST_F(HeadlessHostTest, TimersOfAFormNotLoadedDoNotRun) {
    host.AdvanceTime(1000);
    EXPECT_TRUE(form.events.empty());
    form.Show();
    form.Unload();
    form.events.clear();
    host.AdvanceTime(1000);
    EXPECT_TRUE(form.events.empty());
}

TEST_F(HeadlessHostTest, AOneShotTimerThatDisablesItselfRunsOnce) {
    int ticks = 0;
    form.timB.SetEnabled(false);
    // A handler that disables its own timer during a tick gets exactly one tick, even across 10000
    // ms.
    form.timA.onTimer = [&] {
        form.timA.SetEnabled(false);
        ++ticks;
    };
    form.Show();
    host.AdvanceTime(10000);
    EXPECT_EQ(ticks, 1);
}

TEST_F(HeadlessHostTest, ModalFormIsDrivenAndShowModalReturnsWhenItCloses) {
    SampleForm dialog{host, "frmMyBox"};
    dialog.cmdOk.onClick = [&] { dialog.Hide(); };
    std::vector<std::string> order;
    // The driver runs inside ShowModal, while the dialog is modal and active. The Hide in cmdOk's
    // handler ends the modal loop, and the active form returns to form.
    host.ExpectModal("frmMyBox", [&](Form& shown) {
        order.push_back("driver");
        EXPECT_TRUE(host.IsModal(shown));
        EXPECT_EQ(host.ActiveForm(), &shown);
        host.SetText(shown, "txtName", "typed");
        host.Click(shown, "cmdOk");
    });
    form.Show();
    dialog.ShowModal();
    order.push_back("returned");
    EXPECT_EQ(order, (std::vector<std::string>{"driver", "returned"}));
    EXPECT_EQ(dialog.txtName.Text(), "typed");
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_EQ(host.ActiveForm(), &form);
}

TEST_F(HeadlessHostTest, ModalFormWithoutDriverRunsItsTimersUntilItCloses) {
    SampleForm dialog{host, "frmPrepare"};
    // Without a driver, ShowModal moves the clock and runs timers until the dialog closes. timA
    // unloads it at its first tick, so the clock stops at 100.
    dialog.timA.onTimer = [&] { dialog.Unload(); };
    host.ExpectModal("frmPrepare");
    dialog.ShowModal();
    EXPECT_FALSE(dialog.IsLoaded());
    EXPECT_EQ(host.Now(), 100);
}

TEST_F(HeadlessHostTest, RunReturnsOnQuitOrWhenNoFormIsLoaded) {
    // Run returns the code given to Quit. The second Run ends once the timer unloads the last
    // loaded form and still returns 3.
    form.timA.onTimer = [&] { host.Quit(3); };
    form.Show();
    EXPECT_EQ(host.Run(), 3);
    EXPECT_TRUE(host.QuitCalled());
    form.timA.onTimer = [&] { form.Unload(); };
    EXPECT_EQ(host.Run(), 3);
    EXPECT_FALSE(form.IsLoaded());
}

TEST_F(HeadlessHostTest, DrivingHelpersActLikeTheUser) {
    form.Show();
    form.lstFiles.AddItem("a");
    form.lstFiles.AddItem("b");
    form.cboKind.AddItem("Typical");
    form.events.clear();
    EXPECT_TRUE(host.Click(form, "cmdOk"));
    EXPECT_TRUE(host.Check(form, "chkOption", true));
    // Check on a box that is already checked reports success but runs no click, so only one
    // "chkOption=1" appears.
    EXPECT_TRUE(host.Check(form, "chkOption", true)); // already checked: no click
    EXPECT_TRUE(host.SetText(form, "txtName", "x"));
    EXPECT_TRUE(host.Select(form, "lstFiles", 1));
    EXPECT_TRUE(host.CheckItem(form, "lstFiles", 0, true));
    EXPECT_TRUE(host.Select(form, "cboKind", 0));
    // PressEscape clicks the button marked isCancel and PressEnter the one marked isDefault.
    // Select on the combo also sets its Text.
    EXPECT_TRUE(host.PressEscape(form));
    EXPECT_TRUE(host.PressEnter(form));
    EXPECT_EQ(form.events, (std::vector<std::string>{"cmdOk", "chkOption=1", "txtName=x", "lstFiles@1",
                                                     "lstFiles check 0", "cboKind@0", "cmdCancel", "cmdOk"}));
    EXPECT_EQ(form.cboKind.Text(), "Typical");
}

TEST_F(HeadlessHostTest, ClickOnADisabledButtonIsNotDelivered) {
    // A disabled button takes neither Click nor PressEnter; both return false and no event runs.
    form.cmdOk.SetEnabled(false);
    EXPECT_FALSE(host.Click(form, "cmdOk"));
    EXPECT_FALSE(host.PressEnter(form));
    EXPECT_TRUE(form.events.empty());
}

TEST(HeadlessHostDriving, MistakesInTheTestAreFailures) {
    HeadlessHost host;
    SampleForm form{host};
    form.txtName.SetEnabled(false);
    // There are five mistakes: a missing control, a disabled text box, an index past the list's
    // end, Select on a button and Click on a text box. Each returns false and counts one failure.
    EXPECT_FALSE(host.Click(form, "cmdMissing"));
    EXPECT_FALSE(host.SetText(form, "txtName", "x"));
    EXPECT_FALSE(host.Select(form, "lstFiles", 5));
    EXPECT_FALSE(host.Select(form, "cmdOk", 0));
    EXPECT_FALSE(host.Click(form, "txtName"));
    EXPECT_EQ(host.Failures().size(), 5u);
}

TEST_F(HeadlessHostTest, CloseAsksTheForm) {
    form.Show();
    form.allowUnload = false;
    // Close goes through QueryUnload, so a refusal makes it return false and keeps the form
    // loaded.
    EXPECT_FALSE(host.Close(form));
    form.allowUnload = true;
    EXPECT_TRUE(host.Close(form));
    EXPECT_TRUE(host.LoadedForms().empty());
}

TEST_F(HeadlessHostTest, DoEventsCanMoveTheClockAndRunAHook) {
    form.Show();
    form.events.clear();
    host.SetDoEventsTimeStep(50);
    int hooks = 0;
    host.SetDoEventsHook([&] {
        ++hooks;
        // The nested call counts as a DoEvents and moves the clock, but does not run the hook
        // again.
        host.DoEvents(); // nested: the hook does not run again
    });
    host.DoEvents();
    host.DoEvents();
    EXPECT_EQ(hooks, 2);
    // There are four DoEvents of 50 ms each, giving 200 ms. timA ticks at 100 and 200, and timB,
    // due at 250, does not fire.
    EXPECT_EQ(host.DoEventsCount(), 4);
    EXPECT_EQ(host.Now(), 200);
    EXPECT_EQ(form.events, (std::vector<std::string>{"timA", "timA"}));
}

} // namespace
} // namespace ui::test
