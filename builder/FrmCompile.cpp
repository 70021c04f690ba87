// builder/FrmCompile.cpp: the compile messages window.
#include "builder/FrmCompile.h"

#include "MakerWebPage.h"
#include "builder/ToolFolder.h"
#include "common/LineFile.h"
#include "platform/AppSettings.h"
#include "ui/Host.h"

namespace builder {

namespace {

// For the 9600 by 5400 form, the list sits 120 in from the top left and is 9240 by 4650.
constexpr int kListMargin = 120;
constexpr int kWidthAllowance = 360;
constexpr int kHeightAllowance = 750;
// This is the settings section that holds the script font; the keys below read its name, size,
// bold and italic.
constexpr std::string_view kFontSection = "000003";

} // namespace

FrmCompile::FrmCompile(ui::Host& host, platform::Platform& platform)
    : ui::Form(host, "frmCompile", {0, 0, 9600, 5400}, "Компиляция"), platform_(platform) {
    mdiChild = true;
    // Courier 9.75 is only a starting font; ApplyListFont replaces it in OnLoad.
    ui::Font font = lstCommands.GetFont();
    font.name = "Courier";
    font.size = 9.75;
    lstCommands.SetFont(font);
    mnuFileSave.onClick = [this] { SaveMessages(); };
    mnuFileClose.onClick = [this] { HideMessages(); };
    mnuHelpContents.onClick = [this] {
        (void)platform_.shell.Open(ToolFolder(platform_.env) + "\\pakst.chm");
    };
    mnuHelpAbout.onClick = [this] {
        if (onShowAbout)
            onShowAbout();
    };
    mnuHelpSite.onClick = [this] { (void)platform_.shell.Open(common::kMakerWebPage); };
}

void FrmCompile::AddLine(std::string_view line) {
    lstCommands.AddItem(line);
    // The observer gets its own copy of the line, after the line is already in the list.
    if (onLineAdded)
        onLineAdded(std::string(line));
}

void FrmCompile::Clear() {
    lstCommands.Clear();
}

std::vector<std::string> FrmCompile::Lines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < lstCommands.Count(); ++i)
        lines.push_back(lstCommands.ItemText(i));
    return lines;
}

void FrmCompile::SaveMessages() {
    // An empty list offers no dialog, and a cancelled dialog saves nothing.
    if (lstCommands.Count() == 0)
        return;
    ui::FileDialogOptions options;
    options.filter = "Текстовые файлы Windows (*.txt)|*.txt";
    options.mustExist = false;
    const std::optional<std::string> path = GetHost().SaveFileDialog(options);
    if (!path)
        return;
    // A file that cannot be written is passed over: the messages stay in the window.
    (void)platform_.fs.WriteAll(*path, common::linefile::WriteLines(Lines()));
}

void FrmCompile::OnLoad() {
    ApplyListFont();
    Layout();
}

// The list shows the font the user chose for script text.
void FrmCompile::ApplyListFont() {
    platform::AppSettings settings(platform_.registry, "Pakronix");
    ui::Font font = lstCommands.GetFont();
    font.name = settings.GetText(kFontSection, "000002", "Courier");
    // When nothing is stored, the font is Courier 10, neither bold nor italic.
    font.size = settings.GetNumber(kFontSection, "000003", 10);
    font.bold = settings.GetFlag(kFontSection, "000004", false);
    font.italic = settings.GetFlag(kFontSection, "000005", false);
    // An empty name or a size of zero or less keeps the font set in the constructor.
    if (font.name.empty() || font.size <= 0)
        return;
    lstCommands.SetFont(font);
}

bool FrmCompile::OnQueryUnload() {
    // Unless the whole program is closing, a close only hides the window and cancels the unload,
    // so the window and its messages stay for later use.
    if (isAppClosing)
        return true;
    HideMessages();
    return false;
}

void FrmCompile::HideMessages() {
    Hide();
    if (onHidden)
        onHidden();
}

void FrmCompile::OnResize() {
    Layout();
}

void FrmCompile::Layout() {
    const ui::Rect& bounds = Bounds();
    // A window no larger than the allowances leaves the list as it is, so its width and height are
    // never zero or negative.
    if (bounds.width <= kWidthAllowance || bounds.height <= kHeightAllowance)
        return;
    lstCommands.SetBounds(
        {kListMargin, kListMargin, bounds.width - kWidthAllowance, bounds.height - kHeightAllowance});
}

} // namespace builder
