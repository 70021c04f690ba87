// workspace/tests/PicturesTest.cpp: every picture of Pakstudio's windows names a picture built into
// Pakstudio.exe, none is left a colour gradient, and each name has its bitmap in the program's resources.
#include "workspace/Pictures.h"
#include "workspace/FrmInstallBrowser.h"
#include "workspace/FrmNewDistributionUnit.h"
#include "workspace/FrmOptions.h"
#include "workspace/FrmSplash.h"
#include "workspace/FrmTech.h"
#include "workspace/FrmWizard.h"
#include "workspace/tests/WorkspaceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace workspace {
namespace {

// Arguments the window constructors below need; lastFont_ starts empty.
class PicturesTest : public testing::WorkspaceFixture {
  protected:
    ProgramInfo program_{std::string(testing::kProgramPath), 4194304, 1234};
    std::optional<ui::FontChoice> lastFont_;
};

// The resource names the program's resource script gives its bitmaps.
std::vector<std::string> ResourceNames() {
    // The path comes from a build macro. A missing file yields an empty list, and the ASSERT in
    // the test reports it.
    std::ifstream in(PAKRONA_PAKSTUDIO_PICTURES_RC);
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string name, type;
        // Keeps the first word of each line whose second word is exactly BITMAP; lines with fewer
        // than two words fail the extraction and are skipped.
        if (words >> name >> type && type == "BITMAP")
            names.push_back(name);
    }
    return names;
}

// Constructs each window directly from the fixture's host and platform, without starting the
// frame.
TEST_F(PicturesTest, EachWindowShowsBuiltInPictures) {
    FrmOptions options(host_, platform_, lastFont_);
    FrmTech tech(host_, platform_, program_);
    FrmInstallBrowser browser(host_, platform_);
    FrmNewDistributionUnit newScript(host_);
    FrmSplash splash(host_, platform_);
    FrmWizard wizard(host_, platform_);
    const struct {
        const ui::Picture& picture;
        std::string_view name;
    } cases[] = {
        {options.imgIcon, pictures::kOptions},       {options.imgLook, pictures::kLook},
        {options.imgWarnings, pictures::kWarnings},  {tech.imgHeader, pictures::kTech},
        {browser.imgBrowser, pictures::kBrowser},    {newScript.imgNormal, pictures::kNew},
        {newScript.imgWizard, pictures::kNewWizard}, {newScript.imgExisting, pictures::kNewExisting},
        {splash.picBack, pictures::kSplash},         {splash.imgNorvik, pictures::kGlobe},
        {wizard.imgWizard, pictures::kWizard},
    };
    const std::vector<std::string> resources = ResourceNames();
    ASSERT_FALSE(resources.empty()) << "no bitmaps in " << PAKRONA_PAKSTUDIO_PICTURES_RC;
    // Each picture gets three checks: its built-in name, no gradient, and that name present among
    // the resource script's bitmaps.
    for (const auto& c : cases) {
        EXPECT_EQ(c.picture.BuiltInPicture(), c.name) << c.picture.Owner().Name() << "." << c.picture.Name();
        EXPECT_FALSE(c.picture.HasGradient()) << c.picture.Name() << " is still a placeholder";
        EXPECT_NE(std::find(resources.begin(), resources.end(), c.name), resources.end())
            << c.name << " is not built into the program";
    }
    // The list view's item picture is not a ui::Picture member, so it is checked on its own.
    EXPECT_EQ(browser.lvwInstallations.itemPicture, pictures::kPackage) << "the entries' package icon";
    EXPECT_NE(std::find(resources.begin(), resources.end(), pictures::kPackage), resources.end());
}

} // namespace
} // namespace workspace
