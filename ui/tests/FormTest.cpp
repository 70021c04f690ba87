// Tests of the form life cycle: load once, show, hide, unload with its refusal, and finding controls.
#include "ui/Form.h"

#include "ui/tests/SampleForm.h"

#include <gtest/gtest.h>

namespace ui::test {
namespace {

// Each test gets a fresh SampleForm on the fixture's headless host, so the events list starts
// empty and no form state carries over from one test to the next.
class FormTest : public HeadlessTest {
  protected:
    SampleForm form{host};
};

TEST_F(FormTest, LoadRunsOnLoadOnce) {
    // A second Load adds no event, and Show on a form that is already loaded adds only "Activate".
    form.Load();
    form.Load();
    form.Show();
    EXPECT_EQ(form.events, (std::vector<std::string>{"Load", "Activate"}));
    EXPECT_TRUE(form.IsLoaded());
    EXPECT_TRUE(form.IsVisible());
}

TEST_F(FormTest, HideKeepsTheFormLoaded) {
    form.Show();
    form.Hide();
    EXPECT_TRUE(form.IsLoaded());
    EXPECT_FALSE(form.IsVisible());
}

TEST_F(FormTest, QueryUnloadCanRefuse) {
    form.Show();
    // A refused QueryUnload leaves the form loaded. That is why the list holds two "QueryUnload"
    // entries but only one "Unload".
    form.allowUnload = false;
    form.Unload();
    EXPECT_TRUE(form.IsLoaded());
    form.allowUnload = true;
    form.Unload();
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_FALSE(form.IsVisible());
    EXPECT_EQ(form.events,
              (std::vector<std::string>{"Load", "Activate", "QueryUnload", "QueryUnload", "Unload"}));
}

TEST_F(FormTest, UnloadOfAFormNotLoadedDoesNothing) {
    // No handler runs for a form that was never loaded, not even QueryUnload.
    form.Unload();
    EXPECT_TRUE(form.events.empty());
}

TEST_F(FormTest, ReloadRunsOnLoadAgainAndKeepsControlState) {
    form.Show();
    form.txtName.SetText("kept");
    form.Unload();
    // The list is cleared so that front() is the event of the second Show, which loads the form
    // again.
    form.events.clear();
    form.Show();
    EXPECT_EQ(form.events.front(), "Load");
    EXPECT_EQ(form.txtName.Text(), "kept");
}

TEST_F(FormTest, FindsControlsByExactNameIncludingArrayIndex) {
    // Find matches the exact, case-sensitive name, and the name of an array element must include
    // its "(0)" index.
    EXPECT_EQ(form.Find("cmdOk"), &form.cmdOk);
    EXPECT_EQ(form.Find("lblPName(0)"), &form.lblPName0);
    EXPECT_EQ(form.Find("lblPName"), nullptr);
    EXPECT_EQ(form.Find("cmdok"), nullptr);
}

TEST_F(FormTest, ControlsLeaveTheFormWhenDestroyed) {
    const auto before = form.Controls().size();
    {
        // A Label built with the form as its parent joins Controls for as long as it lives.
        Label temporary{&form, "lblTemp", {}};
        EXPECT_EQ(form.Controls().size(), before + 1);
    }
    EXPECT_EQ(form.Controls().size(), before);
    EXPECT_EQ(form.Find("lblTemp"), nullptr);
}

TEST_F(FormTest, DestroyingALoadedFormStopsItsTimers) {
    auto temporary = std::make_unique<SampleForm>(host, "frmTemp");
    temporary->Show();
    temporary.reset();
    // After the reset the host lists no loaded form, so advancing the clock must not reach the
    // destroyed form's timers.
    host.AdvanceTime(1000); // would touch the destroyed timers
    EXPECT_TRUE(host.LoadedForms().empty());
}

} // namespace
} // namespace ui::test
