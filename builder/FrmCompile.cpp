// builder/FrmCompile.cpp: the compile messages window.
#include "builder/FrmCompile.h"

#include "common/LineFile.h"
#include "ui/Host.h"

namespace builder {

namespace {

constexpr int kListMargin = 120;
constexpr int kWidthAllowance = 360;
constexpr int kHeightAllowance = 750;

} // namespace

FrmCompile::FrmCompile(ui::Host& host, platform::FileSystem& fs)
    : ui::Form(host, "frmCompile", {0, 0, 9600, 5400}, "Компиляция"), fs_(fs) {
    mdiChild = true;
    mnuFileSave.onClick = [this] { SaveMessages(); };
    mnuFileClose.onClick = [this] { Hide(); };
}

void FrmCompile::AddLine(std::string_view line) {
    lstCommands.AddItem(line);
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
    if (lstCommands.Count() == 0)
        return;
    ui::FileDialogOptions options;
    options.filter = "Текстовые файлы Windows (*.txt)|*.txt";
    options.mustExist = false;
    const std::optional<std::string> path = GetHost().SaveFileDialog(options);
    if (!path)
        return;
    // A file that cannot be written is passed over: the messages stay in the window.
    (void)fs_.WriteAll(*path, common::linefile::WriteLines(Lines()));
}

void FrmCompile::OnLoad() {
    Layout();
}

bool FrmCompile::OnQueryUnload() {
    if (isAppClosing)
        return true;
    Hide();
    return false;
}

void FrmCompile::OnResize() {
    Layout();
}

void FrmCompile::Layout() {
    const ui::Rect& bounds = Bounds();
    if (bounds.width <= kWidthAllowance || bounds.height <= kHeightAllowance)
        return;
    lstCommands.SetBounds(
        {kListMargin, kListMargin, bounds.width - kWidthAllowance, bounds.height - kHeightAllowance});
}

} // namespace builder
