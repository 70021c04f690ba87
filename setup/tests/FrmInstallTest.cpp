// Tests of the background window: whether it shows, its texts and its backdrop from progn.des.
#include "setup/FrmInstall.h"
#include "setup/tests/SetupFixture.h"

#include "common/package/ProgramDescription.h"

#include <fstream>

namespace setup::testing {
namespace {

using common::package::ProgramDescription;

// Each FrmInstall under test is given the same wizard form, placed at the origin at 7470 by 5250.
class FrmInstallTest : public SetupFixture {
  protected:
    FrmInstallTest() : wizard_(host_, "frmSetup", {0, 0, 7470, 5250}) {}

    // A description with the background on and every text, font and colour set. Tests change one
    // field at a time. In each font the last three flags are bold, italic and underline.
    static ProgramDescription Shown() {
        ProgramDescription description;
        description.programName = "App";
        description.isBackgroundShown = true;
        description.background.caption = "Установка App";
        description.background.title = "App 2.0";
        description.background.titleFont = {"Times New Roman", "30", true, true, false};
        description.background.titleColour = "&HFFFFFF&";
        description.background.shadowColour = "&H0&";
        description.background.bottomText = "© Фирма";
        description.background.bottomColour = "&HFFFFFF&";
        description.background.bottomFont = {"Arial", "12", false, false, true};
        description.background.backColour = "&H808000";
        return description;
    }

    // Written with WriteProgramDescription, so progn.des has the same layout that LoadFromPackage
    // parses.
    void WriteDescription(const ProgramDescription& description) {
        std::ofstream(PackagePath("progn.des"), std::ios::binary)
            << common::package::WriteProgramDescription(description);
    }

    ui::Form wizard_;
};

TEST_F(FrmInstallTest, OffOnLineThreeGivesNoWindow) {
    ProgramDescription description = Shown();
    description.isBackgroundShown = false;
    WriteDescription(description);
    FrmInstall background(host_, platform_, wizard_);
    // With the background off, LoadFromPackage returns false and the form is never loaded.
    EXPECT_FALSE(background.LoadFromPackage());
    EXPECT_FALSE(background.IsLoaded());
}

TEST_F(FrmInstallTest, TextsFontsAndColoursFromTheDescription) {
    WriteDescription(Shown());
    FrmInstall background(host_, platform_, wizard_);
    ASSERT_TRUE(background.LoadFromPackage());
    EXPECT_EQ(background.Caption(), "Установка App");
    EXPECT_EQ(background.lblPName0.Text(), "App 2.0");
    EXPECT_EQ(background.lblPName1.Text(), "App 2.0");
    EXPECT_TRUE(background.lblPName1.Visible());
    EXPECT_EQ(background.lblPName0.GetFont().name, "Times New Roman");
    EXPECT_EQ(background.lblPName0.GetFont().size, 30);
    EXPECT_TRUE(background.lblPName0.GetFont().bold);
    EXPECT_TRUE(background.lblPName0.GetFont().italic);
    EXPECT_EQ(background.lblPName0.GetFont().charset, 204);
    EXPECT_EQ(background.lblPName0.ForeColor(), 0xFFFFFFu);
    // The shadow label takes shadowColour, "&H0&", which gives 0.
    EXPECT_EQ(background.lblPName1.ForeColor(), 0u);
    EXPECT_EQ(background.lblPName2.Text(), "© Фирма");
    EXPECT_TRUE(background.lblPName2.GetFont().underline);
    EXPECT_EQ(background.State(), ui::WindowState::Maximized);
}

TEST_F(FrmInstallTest, Backdrops) {
    struct Case {
        int style;
        std::string picture;
        std::string backColour;
        bool expectGradient;
        std::uint32_t expectColour; // the window colour when there is no picture
    };
    // Every picture file holds the same two bytes. Whether it loads depends only on the host.
    for (const char* name : {"back.bmp", "back.jpg", "back.gif", "broken.jpg"})
        std::ofstream(PackagePath(name), std::ios::binary) << "BM";
    // Loading broken.jpg fails, so it falls back to the colour just like a missing file.
    host_.RefusePicture("C:\\pkg\\broken.jpg");
    // Styles 0 and 1 with no picture give a gradient, and styles 2 and 7 give a plain colour.
    // "&H00FF00&" is read as hex and "255" as a decimal number. An empty colour, a missing picture
    // or a refused picture gives 0x808000. A loaded picture removes the gradient.
    const Case cases[] = {
        {0, "", "", true, 0},
        {1, "", "", true, 0},
        {2, "", "&H00FF00&", false, 0x00FF00},
        {7, "", "255", false, 255},
        {2, "", "", false, 0x808000},
        {0, "missing.bmp", "", false, 0x808000},
        {0, "back.bmp", "", false, 0},
        {1, "back.jpg", "", false, 0},
        {2, "back.gif", "", false, 0},
        {0, "broken.jpg", "", false, 0x808000},
    };
    for (const Case& c : cases) {
        ProgramDescription description = Shown();
        description.background.style = c.style;
        description.background.picture = c.picture;
        description.background.backColour = c.backColour;
        WriteDescription(description);
        FrmInstall background(host_, platform_, wizard_);
        ASSERT_TRUE(background.LoadFromPackage()) << c.style;
        EXPECT_EQ(background.imgBackGround.HasGradient(), c.expectGradient) << c.style << c.picture;
        // Only the three files named "back." exist and load. missing.bmp and broken.jpg show no
        // picture.
        const bool shown = c.picture.starts_with("back.");
        EXPECT_EQ(background.imgBackGround.PicturePath(), shown ? "C:\\pkg\\" + c.picture : "") << c.picture;
        // With neither a picture nor a gradient, the image control is hidden so the window's
        // backColor shows.
        EXPECT_EQ(background.imgBackGround.Visible(), shown || c.expectGradient)
            << "the colour shows through";
        if (!shown && !c.expectGradient) {
            EXPECT_EQ(background.backColor, c.expectColour) << c.style << c.picture << c.backColour;
        }
    }
}

// A picture named by a network or device path used to be opened at start-up, so that a package could
// make Setup contact another host.
TEST(BackdropPicturePathTest, OnlyABareNameOrAPathOnADriveLetter) {
    using namespace std::string_literals;
    // A bare name resolves into the package folder, and a drive-letter path with backslashes is
    // kept as it is. Network, device, root-relative, drive-relative and subfolder names are
    // refused with "", as are a path containing "..", forward slashes, or an embedded NUL. The s
    // suffix keeps the NUL inside the string.
    const std::pair<std::string, std::string> cases[] = {
        {"back.bmp", "C:\\pkg\\back.bmp"},
        {"D:\\Картинки\\фон.bmp", "D:\\Картинки\\фон.bmp"},
        {"\\\\server\\share\\back.bmp", ""},
        {"//server/share/back.bmp", ""},
        {"\\\\?\\UNC\\server\\share\\back.bmp", ""},
        {"\\\\.\\pipe\\back", ""},
        {"\\\\?\\C:\\back.bmp", ""},
        {"\\back.bmp", ""},
        {"C:back.bmp", ""},
        {"C:/x/../server/back.bmp", ""},
        {"sub\\back.bmp", ""},
        {"C:\\back.bmp\0.txt"s, ""},
    };
    for (const auto& [picture, expected] : cases)
        EXPECT_EQ(BackdropPicturePath(picture, "C:\\pkg"), expected) << picture;
}

TEST_F(FrmInstallTest, ShadowHiddenByLineEighteen) {
    ProgramDescription description = Shown();
    description.background.isShadowShown = false;
    WriteDescription(description);
    FrmInstall background(host_, platform_, wizard_);
    ASSERT_TRUE(background.LoadFromPackage());
    // Hiding the shadow affects lblPName1 only; the title itself stays visible.
    EXPECT_FALSE(background.lblPName1.Visible());
    EXPECT_TRUE(background.lblPName0.Visible());
}

} // namespace
} // namespace setup::testing
