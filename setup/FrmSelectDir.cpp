// setup/FrmSelectDir.cpp: moving through folders and drives, and handing the chosen folder back.
#include "setup/FrmSelectDir.h"

#include "common/Utf16.h"
#include "common/WinPath.h"
#include "setup/Destination.h"
#include "ui/Host.h"

namespace setup {

namespace {

// The list entry for the parent folder; EntryPath recognises it by its text alone and maps it to
// the parent of the shown folder.
constexpr std::string_view kUp = "[..]";
// A folder of 48 characters or more is cut to its first 45 and "...", so a shortened label is
// itself 48 characters long.
constexpr std::size_t kLabelLimit = 48;
constexpr std::size_t kLabelShown = 45;

} // namespace

// Measures and cuts by the utf16 helpers' character count rather than by the string's byte size,
// so a cut never lands inside a character. For example, a 60-character path shows its first 45
// characters followed by "...".
std::string FolderLabelText(std::string_view folder) {
    if (common::utf16::CharacterCount(folder) < kLabelLimit)
        return std::string(folder);
    return std::string(common::utf16::FirstCharacters(folder, kLabelShown)) + "...";
}

// For example, "C:\" (3 characters) gives "C:", "D:" stays "D:", and "C:\Games" is kept whole; an
// empty box gives an empty string.
std::string ChosenFolder(std::string_view typed) {
    return std::string(typed.size() <= 3 ? typed.substr(0, 2) : typed);
}

FrmSelectDir::FrmSelectDir(ui::Host& host, platform::Platform& platform, const SetupTexts& texts,
                           std::string destination)
    : ui::Form(host, "frmSelectDir", {0, 0, 4200, 4320}), fs_(platform.fs), env_(platform.env), texts_(texts),
      destination_(std::move(destination)) {
    border = ui::BorderStyle::Fixed;
    controlBox = false;
    startPosition = ui::StartPosition::CenterOwner;
    isWizardDialog = true;
    cmdOK.isDefault = true;
    cmdCancel.isCancel = true;
    // A single click only previews the entry's path in the box; a double click moves into it.
    dirFolders.onClick = [this] { OnFolderClick(); };
    dirFolders.onDblClick = [this] { OnFolderDoubleClick(); };
    // Choosing a drive in the list is a click; the drive list's text never changes otherwise.
    drvDisks.onClick = [this] { OnDriveChange(); };
    cmdOK.onClick = [this] { OnOK(); };
    // Cancel unloads without touching chosen_, so Chosen() stays empty.
    cmdCancel.onClick = [this] { Unload(); };
}

void FrmSelectDir::OnLoad() {
    SetCaption(texts_.selectFolderCaption);
    lblFolders.SetText(texts_.selectFolderPrompt);
    lblP.SetText(texts_.pathLabel);
    lblF.SetText(texts_.foldersLabel);
    lblD.SetText(texts_.drivesLabel);
    cmdCancel.SetText(texts_.selectFolderCancel);
    // ShowFolder overwrites the path box with the folder it lists. Setting the box again after the
    // listing puts back the destination as given, even when the list shows its drive root or C:\.
    txtPath.SetText(destination_);
    // Every drive, ready or not: a drive without a medium is reported when it is chosen.
    for (const std::string& drive : fs_.Drives())
        drvDisks.AddItem(drive);
    SelectDriveOf(destination_);
    const std::string folder = fs_.DirectoryExists(destination_) ? destination_ : destination_.substr(0, 3);
    ShowFolder(fs_.DirectoryExists(folder) ? folder : "C:\\");
    txtPath.SetText(destination_);
}

void FrmSelectDir::ShowFolder(const std::string& folder) {
    folder_ = folder;
    dirFolders.Clear();
    // The up entry appears only below a root. "C:\" is 3 characters and gets none, while
    // "C:\Games" does.
    if (common::winpath::ParentFolder(folder) != "" && folder.size() > 3)
        dirFolders.AddItem(kUp);
    // A folder that cannot be listed shows only the up entry, with no message.
    auto entries = fs_.List(folder, "*");
    if (entries.ok()) {
        for (const platform::FileInfo& entry : entries.value()) {
            // The system's own "." and ".." entries are dropped because the up entry already
            // stands for the parent.
            if (entry.isDirectory && entry.name != "." && entry.name != "..")
                dirFolders.AddItem(entry.name);
        }
    }
    txtPath.SetText(folder_);
}

std::string FrmSelectDir::EntryPath(int index) const {
    const std::string& name = dirFolders.ItemText(index);
    if (name == kUp)
        return common::winpath::ParentFolder(folder_);
    // For example, folder_ "C:\Games" and entry "Chess" give the joined path of the two.
    return common::winpath::Join(folder_, name);
}

void FrmSelectDir::OnFolderClick() {
    if (dirFolders.ListIndex() >= 0)
        txtPath.SetText(EntryPath(dirFolders.ListIndex()));
}

void FrmSelectDir::OnFolderDoubleClick() {
    if (dirFolders.ListIndex() >= 0)
        ShowFolder(EntryPath(dirFolders.ListIndex()));
}

void FrmSelectDir::OnDriveChange() {
    const std::string drive = drvDisks.Text();
    // Nothing to move before the first folder is shown, nor to the drive already shown.
    if (folder_.empty() || drive.empty() || common::winpath::EqualsIgnoreCase(drive, folder_.substr(0, 2)))
        return;
    // For example, the drive text "D:" gives the root "D:\".
    const std::string root = drive + "\\";
    // The drive is listed again after each Retry, until it can be read or the user answers
    // otherwise.
    for (;;) {
        auto listed = fs_.List(root, "*");
        if (listed.ok()) {
            ShowFolder(root);
            return;
        }
        const long number = listed.status().osError();
        const ui::Answer answer =
            GetHost().MessageBox(texts_.DriveErrorText(number, env_.ErrorDescription(number)),
                                 ui::mb::kRetryCancel | ui::mb::kCritical, texts_.driveErrorTitle);
        if (answer != ui::Answer::Retry) {
            // On Cancel the drive list goes back to the drive of the folder still shown, so the
            // list and the folders agree.
            SelectDriveOf(folder_);
            return;
        }
    }
}

void FrmSelectDir::SelectDriveOf(std::string_view folder) {
    for (int index = 0; index < drvDisks.Count(); ++index) {
        // Compares only the first two characters, case-insensitively, so "c:" selects the drive of
        // "C:\Games". When no drive matches, the selection is left as it was.
        if (common::winpath::EqualsIgnoreCase(drvDisks.ItemText(index), folder.substr(0, 2)))
            drvDisks.SetListIndex(index);
    }
}

void FrmSelectDir::OnOK() {
    const std::string chosen = ChosenFolder(txtPath.Text());
    // The check runs on what OK makes of the box, so a typed root is checked as "C:". On a refusal
    // the dialog stays open and chosen_ keeps its earlier value.
    const DestinationProblem problem = CheckDestination(chosen, env_);
    if (problem != DestinationProblem::None) {
        GetHost().MessageBox(DestinationRefusal(texts_, problem, env_),
                             ui::mb::kOkOnly | ui::mb::kExclamation, texts_.windowCaption);
        return;
    }
    chosen_ = chosen;
    Unload();
}

} // namespace setup
