// setup/FrmSetupFinish.cpp: the steps after the walk up to the finish page: the registry values, the
// Uninstall entry, the shortcuts, the system files and the fonts.
#include "setup/FrmSetup.h"

#include "common/WinPath.h"
#include "common/package/SystemLists.h"
#include "setup/DialogFont.h"
#include "setup/InstalledProgram.h"
#include "setup/MaintenanceData.h"
#include "setup/Shortcuts.h"
#include "ui/Host.h"

namespace setup {

namespace {

// Height that SetFinishTexts gives picInst on the finish page, whatever height earlier pages left
// it.
constexpr int kTextPanelHeight = 1935;
// Width that picFileProgress takes before the first sys.lst entry is counted, so the global bar
// starts visibly filled.
constexpr int kGlobalBarStart = 15;

// Changes only the width and keeps left, top and height; the progress bars here show their amount
// by their width.
void SetWidth(ui::Control& control, int width) {
    const ui::Rect& bounds = control.Bounds();
    control.SetBounds({bounds.left, bounds.top, width, bounds.height});
}

} // namespace

void FrmSetup::FinishInstallation() {
    (void)platform_.fs.SetCurrentDirectory(state.CurInst);
    // The package's own values first; without reg.lst the import fails quietly.
    ImportRegistryScript(platform_, common::winpath::Join(state.CurInst, "reg.lst"));
    log_.Line("registry values of the package imported");
    RegisterUninstall(platform_, state.ProgN, state.InstallRoot, state.NoMaint == kTrue);
    log_.Line("Uninstall entry written");
    SetFinishTexts();
    // A missing shell.ini gives empty text rather than an error. The three folders passed are the
    // install root and the PROGRAMFILES and WINDIR environment values.
    CreateShortcuts(platform_.shell, platform_.fs, platform_.fs.ReadAllOrEmpty("shell.ini"),
                    {state.InstallRoot, platform_.env.Get("PROGRAMFILES"), platform_.env.Get("WINDIR")});
    log_.Line("shortcuts created");
    ShowCustomWarning(WarningMoment::AfterInstall);
    // Set before the system-file step changes the caption. CurrentPage returns Welcome only while
    // bEndFlag is kFalse, so from here on a Next is never taken for the welcome page.
    state.bEndFlag = kTrue;
    // InstallSystemFiles turns the finish page back into a progress page; CompleteFinishPage
    // restores it after the fonts.
    InstallSystemFiles();
    InstallFonts();
    CompleteFinishPage();
}

// Puts up the finish texts with Cancel and Back disabled and Next enabled under its finish label.
// lblFile is not among the controls hidden here.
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

// Turns the window into a progress page: Back and Next are disabled, and the text panel and
// view-folder box are hidden. Without a readable sys.lst it returns with that page still up;
// CompleteFinishPage later restores the finish page.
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
    // Worked example: the box is 3000 wide and there are 4 entries. After the third entry, counter
    // 3 gives 3000*3/4 = 2250. The long long product cannot overflow int. The loop body runs only
    // when entries is non-empty, so there is no division by zero.
    SetWidth(picFileProgress, kGlobalBarStart);
    const std::string windir = WindowsFolderForSystemFiles();
    const std::string system = common::winpath::Join(windir, "SYSTEM");
    const std::string system32 = common::winpath::Join(windir, "SYSTEM32");
    const std::string regsvr32 = platform::SystemToolPaths(platform_.env).regsvr32;
    int counter = 0;
    std::vector<std::string> copied;
    for (const common::package::SystemListEntry& entry : entries) {
        // Lets the window repaint and take clicks between entries.
        GetHost().DoEvents();
        lblDataStatus.SetText(texts_->systemFilesHeader);
        ++counter;
        fileBarOn_ = true;
        SetWidth(picFileProgress, static_cast<int>(static_cast<long long>(picGlobalProgress.Bounds().width) *
                                                   counter / static_cast<long long>(entries.size())));
        timPercentage.SetEnabled(true);
        // Only Valid names are copied. Invalid ones are recorded as UnsafeName under the SYSTEM
        // path, and any other check value is skipped without a record.
        if (entry.check == common::package::NameCheck::Valid) {
            lblFile.SetText(texts_->SystemFileText(entry.name));
            lblPercentage.SetText("");
            const std::string targets[] = {common::winpath::Join(system, entry.name),
                                           common::winpath::Join(system32, entry.name)};
            // Counted as installed, and as needing a restart, only when both copies succeeded.
            if (CopySystemFile(entry.payloadName, targets)) {
                copied.push_back(entry.name);
                log_.Line("system file installed " + entry.name);
                isRestartNeeded_ = true;
            }
            // regsvr32 /s runs on both targets whether or not their copies succeeded; its result
            // is ignored.
            for (const std::string& target : targets)
                (void)platform_.processes.Start(regsvr32, "/s \"" + target + "\"", "",
                                                platform::WindowMode::Normal);
        } else if (entry.check == common::package::NameCheck::Invalid) {
            failures_.push_back({common::winpath::Join(system, entry.name), FailureCause::UnsafeName});
        }
        // Keeps OnCopyProgress from moving the file bar between copies.
        fileBarOn_ = false;
        GetHost().DoEvents();
    }
    timPercentage.SetEnabled(false);
    // The uninstaller deletes every file of this list from both system folders after its question, so
    // it names only what was copied into both: never a file of the system that the package did not
    // place; and what earlier versions placed, so that their files go too.
    RecordSystemFiles(platform_.fs, system, system32, state.ProgN, copied);
}

// Copies the payload to each of the two targets and records each failure separately. It returns
// true only if both copies succeeded. Passing false as the cancel flag means these copies cannot
// be cancelled.
bool FrmSetup::CopySystemFile(const std::string& payload, const std::string (&targets)[2]) {
    const auto progress = [this](const platform::CopyProgress& p) { OnCopyProgress(p); };
    const bool noCancel = false;
    bool isCopied = true;
    for (const std::string& target : targets) {
        const common::Status status =
            platform::CopyWithProgress(platform_.fs, payload, target, progress, noCancel);
        if (!status.ok()) {
            RecordFailure(FailureOf(target, platform_.fs.FileExists(payload), status));
            isCopied = false;
        }
    }
    return isCopied;
}

// Without a readable fonts.lst nothing is shown or copied. Otherwise a notice stays up for the
// whole loop and is unloaded at the end, and the file bar stays on throughout.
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
        const std::string target = common::winpath::Join(fonts, entry.name);
        // Invalid names are recorded as failures; they and any other non-Valid entries are then
        // skipped.
        if (entry.check == common::package::NameCheck::Invalid)
            failures_.push_back({target, FailureCause::UnsafeName});
        if (entry.check != common::package::NameCheck::Valid)
            continue;
        lblFile.SetText(texts_->FontFileText(entry.name));
        const bool noCancel = false;
        const common::Status copied =
            platform::CopyWithProgress(platform_.fs, entry.payloadName, target, progress, noCancel);
        if (!copied.ok()) {
            RecordFailure(FailureOf(target, platform_.fs.FileExists(entry.payloadName), copied));
            continue;
        }
        log_.Line("font installed " + target);
        isRestartNeeded_ = true;
    }
    fileBarOn_ = false;
    if (notice_ && notice_->IsLoaded())
        notice_->Unload();
}

// Hides every progress control and brings the finish page back.
void FrmSetup::CompleteFinishPage() {
    for (ui::Control* progress :
         std::initializer_list<ui::Control*>{&picGlobalProgress, &picProgressFl, &lblPercentage, &lblFile})
        progress->SetVisible(false);
    picInst.SetVisible(true);
    chkViewFolder.SetVisible(true);
    // Replaces any notice still loaded with one that has empty text.
    ShowConfigNotice({});
    // From here CurrentPage returns Finish, so the next Next goes to ShowRestartPage.
    state.GOT = kTrue;
    SetCaption(texts_->finishCaption);
    lblDataStatus.SetText(texts_->finishCaption);
    cmdCancel.SetEnabled(true);
    // The system file step disabled Next; the finish page needs it.
    cmdCopyFiles.SetEnabled(true);
    // When there are failures, the welcome text gives their count and a message box lists them.
    if (failures_.empty())
        return;
    lblWelcome.SetText(FailuresFinishText(texts_->language, failures_.size()));
    GetHost().MessageBox(FailuresMessage(texts_->language, failures_), ui::mb::kOkOnly | ui::mb::kExclamation,
                         FailuresTitle(texts_->language));
}

// Only one notice is kept at a time: a loaded one is unloaded before its replacement is made and
// shown in the dialog font.
void FrmSetup::ShowConfigNotice(std::string_view text) {
    if (notice_ && notice_->IsLoaded())
        notice_->Unload();
    notice_ = std::make_unique<FrmConfig>(GetHost(), *this, *texts_, text);
    ApplyDialogFont(*notice_, dialogFont_);
    notice_->Show();
}

// Prefers WINDIR and falls back to the platform's Windows folder only when WINDIR is empty.
std::string FrmSetup::WindowsFolderForSystemFiles() const {
    const std::string windir = platform_.env.Get("WINDIR");
    return windir.empty() ? platform_.env.WindowsFolder() : windir;
}

} // namespace setup
