// builder/tests/FrmBackgroundTest.cpp: the background window: its labels, its lists on a second showing,
// the colour and picture dialogs, and each of the 21 values from its control through the script file into
// its line of progn.des.
#include "builder/settings/FrmBackground.h"
#include "builder/tests/BuildFixture.h"
#include "common/Colour.h"
#include "common/Cp1251.h"
#include "common/LineFile.h"
#include "script/format/ScriptWriter.h"
#include "script/model/Background.h"

#include <functional>
#include <string>
#include <vector>

namespace builder::testing {
namespace {

using Lines = std::vector<std::string>;

class BackgroundWindowTest : public BuildFixture {};

// Three screen fonts must give exactly three entries in each font combo after a second showing, so
// the lists are not filled twice.
TEST_F(BackgroundWindowTest, StyleAndFontListsSurviveAnotherShowing) {
    host_.SetScreenFonts({"Arial", "Tahoma", "Verdana"});
    window_.Load();
    FrmBackground background(host_, window_);
    background.Show();
    EXPECT_EQ(background.cboBack.Text(), "Синий градиент");
    host_.Select(background, "cboBack", 2);
    host_.Click(background, "cmdSave");
    // The style is stored as the chosen list index.
    EXPECT_EQ(window_.Model().background.style, 2);
    background.Unload();
    // The second showing reads the stored style back from the model.
    background.Show();
    EXPECT_EQ(background.cboBack.Text(), "Цвет по выбору");
    EXPECT_EQ(background.cboTopFont.Count(), 3);
    EXPECT_EQ(background.cboBottomFont.Count(), 3);
}

TEST_F(BackgroundWindowTest, ColourDialogStoresDecimalAndCancelKeepsTheField) {
    FrmBackground background(host_, window_);
    background.Show();
    // A cancelled dialog (nullopt) leaves the field at its "&H...&" text.
    host_.ExpectChooseColor(std::nullopt);
    host_.Click(background, "cmdTopColor");
    EXPECT_EQ(background.txtTopColor.Text(), "&HFFFFFF&");
    host_.ExpectChooseColor(0x00808000u);
    host_.Click(background, "cmdBackColor");
    EXPECT_EQ(background.txtBackColor.Text(), "8421376");
    host_.ExpectOpenFile("C:\\pic\\back.bmp");
    host_.Click(background, "cmdBackgroundPicture");
    host_.Click(background, "cmdSave");
    EXPECT_EQ(window_.Model().background.backColour, "8421376");
    EXPECT_EQ(common::colour::Parse(window_.Model().background.backColour),
              common::colour::Parse("&H808000&"));
    EXPECT_EQ(window_.Model().background.picture, "C:\\pic\\back.bmp");
    // The last dialog shown is the picture's open dialog.
    EXPECT_EQ(host_.Dialogs().back().title, "Выберите изображение");
}

TEST_F(BackgroundWindowTest, EveryFieldHasItsLabelBesideItInItsFrame) {
    struct Case {
        std::string_view field;
        std::string_view label;
        std::string_view frame; // the caption of the field's frame, empty for none
    };
    const Case cases[] = {
        {"cboBack", "Фон", ""},
        {"txtBackColor", "Цвет фона", ""},
        {"txtCaption", "Имя окна", ""},
        {"txtText", "Текст", "Надпись наверху"},
        {"cboTopFont", "Шрифт", "Надпись наверху"},
        {"cboTopSize", "Размер шрифта", "Надпись наверху"},
        {"txtTopColor", "Цвет", "Надпись наверху"},
        {"txtTopShadowColor", "Цвет тени", "Надпись наверху"},
        {"txtBottomText", "Текст", "Надпись внизу"},
        {"cboBottomFont", "Шрифт", "Надпись внизу"},
        {"cboBottomFontSize", "Размер шрифта", "Надпись внизу"},
        {"txtBottomColor", "Цвет", "Надпись внизу"},
        {"txtBackgroundPicture", "Рисунок фона", "Остальное"},
    };
    FrmBackground background(host_, window_);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field));
        const ui::Control* field = background.Find(c.field);
        ASSERT_NE(field, nullptr);
        // A field outside any frame is compared with the empty caption.
        EXPECT_EQ(field->Container() != nullptr ? field->Container()->Text() : "", c.frame);
        const ui::Rect& at = field->Bounds();
        int labels = 0;
        for (const ui::Control* control : background.Controls()) {
            const ui::Rect& b = control->Bounds();
            // A label of the same frame, on the field's line and to its left.
            if (control->Kind() == ui::ControlKind::Label && control->Container() == field->Container() &&
                control->Text() == c.label && b.top < at.top + at.height && at.top < b.top + b.height &&
                b.left + b.width <= at.left)
                ++labels;
        }
        // Exactly one label may match, so a duplicate or missing label fails the case.
        EXPECT_EQ(labels, 1);
    }
}

TEST_F(BackgroundWindowTest, StyleNoneChosenStaysWhenTheWindowIsSaved) {
    WriteFile("C:\\none.scp", common::cp1251::FromUtf8("Pakrona 4 Script File\r\n\r\n"
                                                       "Set Option WindowType*EXWINDTYPE=\r\n1\r\n-1\r\n"
                                                       "EndScript\r\n"));
    ASSERT_TRUE(window_.LoadIt("C:\\none.scp").ok());
    // The loaded script's style is the no-style value, which the window shows as no selection.
    ASSERT_EQ(window_.Model().background.style, script::kNoBackgroundStyle);
    FrmBackground background(host_, window_);
    background.Show();
    EXPECT_EQ(background.cboBack.ListIndex(), -1);
    // Saving with nothing selected must not turn the no-style value into index 0, and the script
    // keeps its original section text.
    host_.Click(background, "cmdSave");
    EXPECT_EQ(window_.Model().background.style, script::kNoBackgroundStyle);
    EXPECT_NE(window_.txtScript.Text().find("Set Option WindowType*EXWINDTYPE=\r\n1\r\n-1\r\n"),
              std::string::npos);

    // A style chosen in the window is stored.
    background.Show();
    host_.Select(background, "cboBack", 1);
    host_.Click(background, "cmdSave");
    EXPECT_EQ(window_.Model().background.style, 1);
}

// Each value on its own way from the window to the installer: one control changed, the script text
// written and read back into the window, a build; exactly that value's line of the script section and of
// progn.des changes. A swap of two values anywhere on the way moves the change to another line.
class BackgroundValueTest : public BuildFixture {
  protected:
    // Each build needs a program name and one file. The option is turned off to match RunBuild's
    // default of expecting no archiving window.
    BackgroundValueTest() {
        window_.txtProgName.SetText("Demo");
        AddFile("a.txt", "alpha");
        SetOption("chkArchiveEm", false);
    }

    /// The 21 data lines of the background section of the script text.
    Lines ScriptSection() const {
        const std::string header = "Set Option WindowType*EXWINDTYPE=\r\n";
        const std::string& text = window_.txtScript.Text();
        std::size_t at = text.find(header);
        Lines lines;
        if (at == std::string::npos)
            return lines;
        at += header.size();
        // Reads kBackgroundValueCount lines after the header, each ended by CR LF. A missing
        // header gives an empty list, which fails the size checks.
        for (int k = 0; k < script::kBackgroundValueCount; ++k) {
            const std::size_t end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }

    /// A shown background with the values of a new script, in the window and its script text.
    void ResetBackground() {
        // The values of a new script, made visible, then written into the script text by
        // Regenerate.
        window_.Model().background = script::Background();
        window_.Model().background.isShown = true;
        window_.Regenerate();
    }

    // The build output folder is named after txtProgName ("Demo"), so progn.des is read from
    // C:\Demo.install.
    Lines BuiltDescription() {
        RunBuild();
        return common::linefile::ReadLines(Read("C:\\Demo.install\\progn.des"));
    }
};

TEST_F(BackgroundValueTest, EachValueReachesItsOwnLineOfTheProgramDescription) {
    using Act = std::function<void(FrmBackground&)>;
    // type, tick and colour build actions that set a text, a check box, or a colour through its
    // dialog.
    const auto type = [this](std::string_view control, std::string_view text) -> Act {
        return [this, control, text](FrmBackground& f) { host_.SetText(f, control, text); };
    };
    const auto tick = [this](std::string_view control, bool on) -> Act {
        return [this, control, on](FrmBackground& f) { host_.Check(f, control, on); };
    };
    const auto colour = [this](std::string_view button, std::uint32_t value) -> Act {
        return [this, button, value](FrmBackground& f) {
            host_.ExpectChooseColor(value);
            host_.Click(f, button);
        };
    };
    struct Case {
        std::string_view control; // in the order of the script file
        Act act;
        int prognLine; // 1-based
        std::string written;
    };
    const std::vector<Case> cases = {
        {"chkUse", tick("chkUse", false), 3, "0"},
        {"cboBack", [this](FrmBackground& f) { host_.Select(f, "cboBack", 1); }, 4, " 1 "},
        {"txtBackColor", colour("cmdBackColor", 0x010203), 15, "66051"},
        {"txtCaption", type("txtCaption", "Окно установки"), 5, "Окно установки"},
        {"txtBottomText", type("txtBottomText", "Внизу"), 16, "Внизу"},
        {"cboBottomFont", type("cboBottomFont", "Arial"), 19, "Arial"},
        {"cboBottomFontSize", type("cboBottomFontSize", "12"), 20, "12"},
        {"chkBottomBold", tick("chkBottomBold", true), 21, "-1"},
        {"chkBottomItalic", tick("chkBottomItalic", true), 22, "-1"},
        {"chkBottomUnderline", tick("chkBottomUnderline", true), 23, "-1"},
        {"txtBottomColor", colour("cmdBottomColor", 0x0000FF), 17, "255"},
        {"txtText", type("txtText", "Наверху"), 6, "Наверху"},
        {"cboTopFont", type("cboTopFont", "Courier New"), 7, "Courier New"},
        {"cboTopSize", type("cboTopSize", "14"), 8, "14"},
        {"chkTopBold", tick("chkTopBold", false), 9, "0"},
        {"chkTopItalic", tick("chkTopItalic", true), 10, "-1"},
        {"chkTopUnderline", tick("chkTopUnderline", true), 11, "-1"},
        {"txtTopColor", colour("cmdTopColor", 0x00FF00), 12, "65280"},
        {"chkUseShadow", tick("chkUseShadow", false), 18, " 0 "},
        {"txtTopShadowColor", colour("cmdTopShadowColor", 0x808080), 13, "8421504"},
        {"txtBackgroundPicture",
         [this](FrmBackground& f) {
             host_.ExpectOpenFile("C:\\Мои рисунки\\фон.bmp");
             host_.Click(f, "cmdBackgroundPicture");
         },
         14, "C:\\Мои рисунки\\фон.bmp"},
    };
    // One case per background value, so none is left untested.
    ASSERT_EQ(cases.size(), static_cast<std::size_t>(script::kBackgroundValueCount));

    ResetBackground();
    const Lines baseScript = ScriptSection();
    // The reference progn.des comes from the default background.
    const Lines baseDescription = BuiltDescription();
    ASSERT_EQ(baseDescription.size(), 25u);
    FrmBackground background(host_, window_);
    for (int k = 0; k < script::kBackgroundValueCount; ++k) {
        const Case& c = cases[static_cast<std::size_t>(k)];
        SCOPED_TRACE(std::string(c.control));
        ASSERT_EQ(script::BackgroundControlName(k), c.control);
        // Each case starts again from the defaults, so only its own value differs from the base.
        ResetBackground();
        background.Show();
        c.act(background);
        host_.Click(background, "cmdSave");

        const Lines section = ScriptSection();
        ASSERT_EQ(section.size(), baseScript.size());
        for (int j = 0; j < script::kBackgroundValueCount; ++j)
            EXPECT_EQ(section[j] != baseScript[j], j == k) << "script line " << j + 1;

        // Through the script file: the window forgets the background and reads it back.
        WriteFile("C:\\bg.scp", script::format::ScriptFileBytes(window_.txtScript.Text()));
        // The background is cleared before loading, so every value in the build must come from the
        // file.
        window_.Model().background = script::Background();
        ASSERT_TRUE(window_.LoadIt("C:\\bg.scp").ok());

        const Lines description = BuiltDescription();
        ASSERT_EQ(description.size(), 25u);
        EXPECT_EQ(description[c.prognLine - 1], c.written);
        for (int line = 1; line <= 25; ++line) {
            if (line == c.prognLine)
                continue;
            // With the window off, its lines 4 to 23 are empty.
            const bool emptied = c.control == "chkUse" && line >= 4 && line <= 23;
            // Every other line must match the base build.
            EXPECT_EQ(description[line - 1], emptied ? "" : baseDescription[line - 1]) << "line " << line;
        }
    }
}

} // namespace
} // namespace builder::testing
