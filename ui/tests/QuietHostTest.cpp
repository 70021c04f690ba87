// ui/tests/QuietHostTest.cpp: the host of unattended runs: every message box answered by its default button
// and heard, windows shown only when named, a modal window closed at once instead of waiting.
#include "ui/QuietHost.h"
#include "ui/tests/SampleForm.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

// The button marked by kDefaultButtonN is the answer; with no such flag it is the first button.
// For example, YesNo gives Yes, but with kDefaultButton2 it gives No.
TEST(QuietHostTest, DefaultAnswerOfEveryStyle) {
    const std::pair<int, Answer> cases[] = {
        {mb::kOkOnly | mb::kInformation, Answer::Ok},
        {mb::kOkCancel, Answer::Ok},
        {mb::kOkCancel | mb::kDefaultButton2, Answer::Cancel},
        {mb::kYesNo | mb::kQuestion, Answer::Yes},
        {mb::kYesNo | mb::kDefaultButton2, Answer::No},
        {mb::kYesNoCancel | mb::kDefaultButton3, Answer::Cancel},
        {mb::kAbortRetryIgnore | mb::kCritical, Answer::Abort},
        {mb::kAbortRetryIgnore | mb::kDefaultButton2, Answer::Retry},
        {mb::kRetryCancel, Answer::Retry},
    };
    for (const auto& [style, answer] : cases)
        EXPECT_EQ(DefaultAnswer(style), answer) << style;
}

TEST(QuietHostTest, AnswersAndHearsBoxesShowsOnlyNamedFormsAndClosesModalOnes) {
    headless::HeadlessHost inner;
    // Failures of the inner host fail the test, so any box that reached it unanswered would show
    // up here.
    headless::ReportFailuresToGTest(inner);
    // Only forms named in this list are actually shown.
    QuietHost quiet(inner, {"frmShown"});
    std::vector<std::string> heard;
    quiet.SetListener([&heard](std::string_view title, std::string_view text, Answer answer) {
        heard.push_back(DescribeAnswer(title, text, answer));
    });
    EXPECT_EQ(quiet.MessageBox("Overwrite?\r\nAll of it", mb::kYesNo, "Setup"), Answer::Yes);
    // The listener gets the described answer, with the text's CR LF turned into two spaces.
    EXPECT_EQ(heard, std::vector<std::string>{"message \"Setup\": Overwrite?  All of it -> Yes"});
    EXPECT_TRUE(inner.MessageBoxes().empty()) << "nothing reached the real host";

    test::SampleForm hidden(quiet, "frmHidden");
    // A form that is not named loads but stays hidden.
    hidden.Show();
    EXPECT_TRUE(hidden.IsLoaded());
    EXPECT_FALSE(hidden.IsVisible());
    test::SampleForm shown(quiet, "frmShown");
    shown.Show();
    EXPECT_TRUE(shown.IsVisible());
    test::SampleForm modal(quiet, "frmModal");
    // ShowModal returns at once, and the form is unloaded as if cancelled.
    modal.ShowModal();
    EXPECT_FALSE(modal.IsLoaded()) << "closed as if cancelled, without waiting";
}

} // namespace
} // namespace ui
