// setup/FrmInstall.cpp: the background window: its look from progn.des and its layout.
#include "setup/FrmInstall.h"

#include "common/Colour.h"
#include "common/LeadingNumber.h"
#include "common/WinPath.h"
#include "ui/Host.h"

#include <optional>

namespace setup {

namespace {

constexpr int kCyrillicCharset = 204;
constexpr std::uint32_t kFallbackColour = 0x808000;
constexpr std::uint32_t kShadowGrey = 0x808080;
// The built-in backdrops: style 0 blue, style 1 orange, both darker towards the bottom.
constexpr ui::Picture::Gradient kBlueBackdrop{0xFF6A00, 0x400000};
constexpr ui::Picture::Gradient kOrangeBackdrop{0x1E9CFF, 0x00306A};

// The font starts from the label's own: an empty face keeps the base name, and a size whose
// leading number is not positive keeps the base size. The style flags are always overwritten, and
// the charset is always set to 204.
ui::Font FontOf(const common::package::FontLook& look, const ui::Font& base) {
    ui::Font font = base;
    if (!look.face.empty())
        font.name = look.face;
    const double size = common::LeadingNumber(look.size);
    if (size > 0)
        font.size = size;
    font.bold = look.bold;
    font.italic = look.italic;
    font.underline = look.underline;
    font.charset = kCyrillicCharset;
    return font;
}

// Only ASCII letters are accepted, in either case.
bool IsDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

// For example, "back.jpg" becomes the package folder plus "back.jpg", and "D:\pics\b.bmp" is
// returned unchanged. "D:\" alone fails the length test (it needs more than 3 characters), and a
// path with any "/" or a leading "\\" gives an empty result.
std::string BackdropPicturePath(std::string_view picture, std::string_view packageFolder) {
    if (common::winpath::IsPlainFileName(picture))
        return common::winpath::Join(packageFolder, picture);
    const bool onDrive = picture.size() > 3 && IsDriveLetter(picture[0]) && picture[1] == ':' &&
                         picture[2] == '\\' && picture.find('/') == std::string_view::npos;
    if (!onDrive || common::winpath::HasControlCharacter(picture))
        return {};
    return std::string(picture);
}

FrmInstall::FrmInstall(ui::Host& host, platform::Platform& platform, ui::Form& wizard)
    : ui::Form(host, "frmInstall", {0, 0, 9600, 7200}), platform_(platform), wizard_(wizard) {
    border = ui::BorderStyle::None;
    controlBox = false;
    showInTaskbar = false;
    // Maximized from the start; the layout for the actual size is done by OnResize.
    SetState(ui::WindowState::Maximized);
    imgBackGround.stretch = true;
    imgBackGround1.SetVisible(false);
    imgBack11.SetVisible(false);
    // The two hidden pictures only hold the gradients of styles 0 and 1, which ApplyBackdrop
    // copies into imgBackGround.
    imgBackGround1.SetGradient(kBlueBackdrop);
    imgBack11.SetGradient(kOrangeBackdrop);
    for (ui::Label* label : {&lblPName0, &lblPName1, &lblPName2}) {
        label->transparent = true;
        label->wordWrap = false;
    }
    // Grey is the default for the shadow and the bottom text; ApplyLook replaces it only for
    // colours that parse.
    lblPName1.SetForeColor(kShadowGrey);
    lblPName2.SetForeColor(kShadowGrey);
}

bool FrmInstall::LoadFromPackage() {
    auto bytes = platform_.fs.ReadAll("progn.des");
    // When progn.des cannot be read, the whole process ends at once with exit code 0.
    if (!bytes.ok())
        platform_.processes.ExitNow(0);
    const common::package::ProgramDescription description =
        common::package::ReadProgramDescription(bytes.value());
    if (!description.isBackgroundShown) {
        Unload();
        return false;
    }
    // The window is loaded only after progn.des says it is shown, and before its look is applied.
    Load();
    // ApplyLook returning false means that a colour failed to parse; the || then skips
    // ApplyBackdrop altogether, and the window falls back to a plain colour with no picture.
    if (!ApplyLook(description.background) || !ApplyBackdrop(description.background)) {
        // The empty picture control would cover the window's colour.
        imgBackGround.SetPicturePath("");
        imgBackGround.SetGradient({});
        imgBackGround.SetVisible(false);
        backColor = kFallbackColour;
    }
    // Called directly so that the labels and backdrop fit the maximized size right after loading.
    OnResize();
    return true;
}

bool FrmInstall::ApplyLook(const common::package::BackgroundLook& look) {
    SetCaption(look.caption);
    const std::optional<std::uint32_t> titleColour = common::colour::Parse(look.titleColour);
    const std::optional<std::uint32_t> shadowColour = common::colour::Parse(look.shadowColour);
    const std::optional<std::uint32_t> bottomColour = common::colour::Parse(look.bottomColour);
    // The title and its shadow share text and font; OnResize offsets the shadow by 50 right and
    // down, so it mirrors the title.
    for (ui::Label* title : {&lblPName0, &lblPName1}) {
        title->SetText(look.title);
        title->SetFont(FontOf(look.titleFont, title->GetFont()));
    }
    lblPName2.SetText(look.bottomText);
    lblPName2.SetFont(FontOf(look.bottomFont, lblPName2.GetFont()));
    lblPName1.SetVisible(look.isShadowShown);
    if (titleColour)
        lblPName0.SetForeColor(*titleColour);
    if (shadowColour)
        lblPName1.SetForeColor(*shadowColour);
    if (bottomColour)
        lblPName2.SetForeColor(*bottomColour);
    // True only when all three colours parse; the colours that did parse are applied even when the
    // result is false.
    return titleColour && shadowColour && bottomColour;
}

bool FrmInstall::ApplyBackdrop(const common::package::BackgroundLook& look) {
    if (!look.picture.empty()) {
        auto current = platform_.fs.CurrentDirectory();
        // The package folder is taken as the current folder; if that cannot be read, an empty
        // folder is joined with a plain name.
        const std::string path = BackdropPicturePath(look.picture, current.ok() ? current.value() : "");
        // The picture must be accepted by BackdropPicturePath, must exist, and must be one the
        // host can display; otherwise LoadFromPackage falls back to a plain colour.
        if (path.empty() || !platform_.fs.FileExists(path) || !GetHost().CanShowPicture(path))
            return false;
        imgBackGround.SetPicturePath(path);
        return true;
    }
    switch (look.style) {
    case 0:
        imgBackGround.SetGradient(imgBackGround1.GetGradient());
        return true;
    case 1:
        imgBackGround.SetGradient(imgBack11.GetGradient());
        return true;
    // A style other than 0 or 1 shows no picture, only backColour; when that does not parse, the
    // fallback colour is used and the result is false.
    default: {
        const std::optional<std::uint32_t> colour = common::colour::Parse(look.backColour);
        imgBackGround.SetVisible(false);
        backColor = colour.value_or(kFallbackColour);
        return colour.has_value();
    }
    }
}

void FrmInstall::OnResize() {
    const ui::Rect window = Bounds();
    // The backdrop is 25 taller than the window.
    imgBackGround.SetBounds({0, 0, window.width, window.height + 25});
    const ui::Rect title = lblPName0.Bounds();
    // For example, in a 9600 × 7200 window the title at 120,120 spans 9480 × 7080, and the shadow
    // at 170,170 spans 9360 × 6960.
    lblPName0.SetBounds({title.left, title.top, window.width - 120, window.height - 120});
    lblPName1.SetBounds({title.left + 50, title.top + 50, window.width - 240, window.height - 240});
    const ui::Rect bottom = lblPName2.Bounds();
    // The bottom text keeps its size and sits 250 from the right and bottom edges: a 4550 × 600
    // label in a 9600 × 7200 window lands at 4800, 6350, its position in the declaration.
    lblPName2.SetBounds({window.width - 250 - bottom.width, window.height - 250 - bottom.height, bottom.width,
                         bottom.height});
}

void FrmInstall::OnActivate() {
    // Whenever the background window is activated, the focus passes to the wizard so that it stays
    // in front.
    wizard_.SetFocus();
}

} // namespace setup
