// setup/FrmSetupFinish.cpp: the steps after the walk up to the finish page: the registry values, the
// Uninstall entry, the shortcuts, the system files and the fonts.
#include "setup/FrmSetup.h"

#include "common/WinPath.h"
#include "common/package/ProgramDescription.h"
#include "common/package/SystemLists.h"
#include "setup/DialogFont.h"
#include "setup/MaintenanceData.h"
#include "setup/Shortcuts.h"
#include "ui/Host.h"

namespace setup {

namespace {

constexpr int kTextPanelHeight = 1935;
constexpr int kGlobalBarStart = 15;

void SetWidth(ui::Control& control, int width) {
    const ui::Rect& bounds = control.Bounds();
    control.SetBounds({bounds.left, bounds.top, width, bounds.height});
}

void CopyOver(platform::FileSystem& fs, std::string_view from, std::string_view to,
              const std::function<void(const platform::CopyProgress&)>& progress) {
    const bool noCancel = false;
    (void)platform::CopyWithProgress(fs, from, to, progress, noCancel);
}

} // namespace

void FrmSetup::FinishInstallation() {
    (void)platform_.fs.SetCurrentDirectory(state.CurInst);
    // The package's own values first; without reg.lst the import fails quietly.
    ImportRegistryScript(platform_, common::winpath::Join(state.CurInst, "reg.lst"));
    RegisterUninstall(platform_, state.ProgN, state.InstallRoot, state.NoMaint == kTrue);
    SetFinishTexts();
    CreateShortcuts(platform_.shell, platform_.fs, platform_.fs.ReadAllOrEmpty("shell.ini"),
                    {state.InstallRoot, platform_.env.Get("PROGRAMFILES"), platform_.env.Get("WINDIR")});
    ShowCustomWarning(WarningMoment::AfterInstall);
    state.bEndFlag = kTrue;
    InstallSystemFiles();
    InstallFonts();
    CompleteFinishPage();
}

void FrmSetup::SetFinishTexts() {
    lblWelcome.SetText(texts_->finishText);
    cmdCopyFiles.SetText(texts_->finish);
    cmdCancel.SetEnabled(false);
    cmdBack.SetEnabled(false);
    SetCaption(texts_->finishCaption);
    lblDataStatus.SetText(texts_->finishCaption);
    chkViewFolder.SetVisible(true);
    for (ui::Control* progress :
         std::initializer_list<ui::Control*>{&picGlobalProgress, &picProgressFl, &lblPercentage})
        progress->SetVisible(false);
    cmdCopyFiles.SetEnabled(true);
    picInst.SetBounds(
        {picInst.Bounds().left, picInst.Bounds().top, picInst.Bounds().width, kTextPanelHeight});
}

void FrmSetup::InstallSystemFiles() {
    Show();
    for (ui::Control* progress :
         std::initializer_list<ui::Control*>{&picGlobalProgress, &lblFile, &lblPercentage})
        progress->SetVisible(true);
    cmdBack.SetEnabled(false);
    cmdCopyFiles.SetEnabled(false);
    picInst.SetVisible(false);
    chkViewFolder.SetVisible(false);
    SetCaption(texts_->systemFilesCaption);
    lblDataStatus.SetText(texts_->systemFilesCaption);
    timPercentage.SetEnabled(false);

    auto bytes = platform_.fs.ReadAll("sys.lst");
    if (!bytes.ok())
        return;
    const auto entries =
        common::package::ReadSystemList(bytes.value(), common::package::SystemList::SystemFiles);
    SetWidth(picFileProgress, kGlobalBarStart);
    const std::string windir = WindowsFolderForSystemFiles();
    const std::string system = common::winpath::Join(windir, "SYSTEM");
    const std::string system32 = common::winpath::Join(windir, "SYSTEM32");
    // The uninstaller reads the list under the program's name; a name that is not a plain file name
    // would place it elsewhere.
    if (common::package::IsSafeProgramName(state.ProgN))
        CopyOver(platform_.fs, "sys.lst", common::winpath::Join(system, state.ProgN + "_sys.lst"), {});
    const std::string regsvr32 = platform::SystemToolPaths(platform_.env).regsvr32;
    const auto progress = [this](const platform::CopyProgress& p) { OnCopyProgress(p); };
    int counter = 0;
    for (const common::package::SystemListEntry& entry : entries) {
        GetHost().DoEvents();
        lblDataStatus.SetText(texts_->systemFilesHeader);
        ++counter;
        fileBarOn_ = true;
        SetWidth(picFileProgress, static_cast<int>(static_cast<long long>(picGlobalProgress.Bounds().width) *
                                                   counter / static_cast<long long>(entries.size())));
        timPercentage.SetEnabled(true);
        if (entry.check == common::package::NameCheck::Valid) {
            lblFile.SetText(texts_->SystemFileText(entry.name));
            lblPercentage.SetText("");
            const std::string targets[] = {common::winpath::Join(system, entry.name),
                                           common::winpath::Join(system32, entry.name)};
            for (const std::string& target : targets)
                CopyOver(platform_.fs, entry.payloadName, target, progress);
            for (const std::string& target : targets)
                (void)platform_.processes.Start(regsvr32, "/s \"" + target + "\"", "",
                                                platform::WindowMode::Normal);
        }
        fileBarOn_ = false;
        GetHost().DoEvents();
    }
    timPercentage.SetEnabled(false);
}

void FrmSetup::InstallFonts() {
    auto bytes = platform_.fs.ReadAll("fonts.lst");
    if (!bytes.ok())
        return;
    ShowConfigNotice(texts_->fontsNotice);
    fileBarOn_ = true;
    const std::string fonts = common::winpath::Join(WindowsFolderForSystemFiles(), "FONTS");
    const auto progress = [this](const platform::CopyProgress& p) { OnCopyProgress(p); };
    for (const common::package::SystemListEntry& entry :
         common::package::ReadSystemList(bytes.value(), common::package::SystemList::Fonts)) {
        if (entry.check != common::package::NameCheck::Valid)
            continue;
        lblFile.SetText(texts_->FontFileText(entry.name));
        CopyOver(platform_.fs, entry.payloadName, common::winpath::Join(fonts, entry.name), progress);
    }
    fileBarOn_ = false;
    if (notice_ && notice_->IsLoaded())
        notice_->Unload();
}

void FrmSetup::CompleteFinishPage() {
    for (ui::Control* progress :
         std::initializer_list<ui::Control*>{&picGlobalProgress, &picProgressFl, &lblPercentage, &lblFile})
        progress->SetVisible(false);
    picInst.SetVisible(true);
    chkViewFolder.SetVisible(true);
    ShowConfigNotice({});
    state.GOT = kTrue;
    SetCaption(texts_->finishCaption);
    lblDataStatus.SetText(texts_->finishCaption);
    cmdCancel.SetEnabled(true);
    // The system file step disabled Next; the finish page needs it.
    cmdCopyFiles.SetEnabled(true);
}

void FrmSetup::ShowConfigNotice(std::string_view text) {
    if (notice_ && notice_->IsLoaded())
        notice_->Unload();
    notice_ = std::make_unique<FrmConfig>(GetHost(), *this, *texts_, text);
    ApplyDialogFont(*notice_, dialogFont_);
    notice_->Show();
}

std::string FrmSetup::WindowsFolderForSystemFiles() const {
    const std::string windir = platform_.env.Get("WINDIR");
    return windir.empty() ? platform_.env.WindowsFolder() : windir;
}

} // namespace setup
