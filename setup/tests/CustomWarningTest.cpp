// setup/tests/CustomWarningTest.cpp: when the package author's warning shows: before the wizard or
// after the installation, on every Windows version or on one.
#include "setup/CustomWarning.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

// Builds the warning bytes with WriteWarnings, so the reader is tested on the writer's output. An
// empty version ties the warning to no particular Windows version.
std::string File(const std::string& version, bool before) {
    common::package::CustomWarning warning;
    warning.title = "Note";
    warning.icon = common::package::WarningIcon::Warning;
    warning.text = "Line one\r\nLine two";
    warning.version = version;
    warning.showBefore = before;
    return common::package::WriteWarnings(warning);
}

// Each case runs as version "5.1.2600". A warning for another version never shows. One meant for
// after the installation does not show before the wizard. After installation, a warning already
// shown before is suppressed.
TEST(CustomWarningTest, MomentVersionAndWhatWasShown) {
    const struct {
        const char* what;
        std::string bytes;
        WarningMoment moment;
        bool shownBefore;
        bool shows;
    } cases[] = {
        {"before, every version", File("", true), WarningMoment::BeforeWizard, false, true},
        {"meant for after, not before", File("", false), WarningMoment::BeforeWizard, false, false},
        {"after, not shown before", File("", false), WarningMoment::AfterInstall, false, true},
        {"after, already shown before", File("", true), WarningMoment::AfterInstall, true, false},
        {"this version", File("5.1.2600", true), WarningMoment::BeforeWizard, false, true},
        {"another version", File("6.1.7601", false), WarningMoment::AfterInstall, false, false},
        {"empty file", "", WarningMoment::AfterInstall, false, false},
        {"ends before the end marker", "T\r\n48\r\nbegin\r\ntext\r\n", WarningMoment::AfterInstall, false,
         true},
    };
    // The hand-written file with no end marker still yields a warning, and an empty file yields
    // none.
    for (const auto& c : cases) {
        const auto warning = WarningToShow(c.bytes, c.moment, c.shownBefore, "5.1.2600");
        EXPECT_EQ(warning.has_value(), c.shows) << c.what;
    }
    // The fields read back match what File wrote; the Warning icon comes back as style 48.
    const auto shown = WarningToShow(File("", true), WarningMoment::BeforeWizard, false, "5.1.2600");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "Note");
    EXPECT_EQ(shown->text, "Line one\r\nLine two");
    EXPECT_EQ(shown->style, 48);
}

} // namespace
} // namespace setup
