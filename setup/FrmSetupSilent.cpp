// setup/FrmSetupSilent.cpp: an unattended run (/S): every page answered by the switches or its default,
// the installation, and an end without the finish page's folder window or restart.
#include "setup/FrmSetup.h"

#include "common/LeadingNumber.h"
#include "common/WinPath.h"
#include "setup/ExitCode.h"

namespace setup {

namespace {

// Gives the word the run log shows for a setup type. A value outside the three cases falls back to
// "full", which is also the type used when no type switch is given.
std::string_view ToString(SetupType type) {
    switch (type) {
    case SetupType::Typical:
        return "typical";
    case SetupType::Full:
        return "full";
    case SetupType::Custom:
        return "custom";
    }
    return "full";
}

} // namespace

// The steps run in a fixed order: destination, then components, then install. If either choice
// fails, Refuse has already logged the reason and called EndWith, so the run returns at once. The
// working directory is set to the package folder first so that the relative "files.lst" read for a
// Custom type resolves there. That call's result is ignored.
void FrmSetup::RunUnattended() {
    (void)platform_.fs.SetCurrentDirectory(state.InitDir);
    if (!ChooseUnattendedDestination() || !ChooseUnattendedComponents())
        return;
    Install();
    // The exit question sets cancelCopy during the copy. A cancelled copy skips EndSetup.
    if (state.cancelCopy)
        return;
    EndSetup(/*isRestarting=*/false);
}

// A destination switch replaces DPath unless the package fixes its folder. Whatever DPath ends up
// as must be an absolute folder with no control character, and it must exist or be creatable. Any
// other case refuses the run.
bool FrmSetup::ChooseUnattendedDestination() {
    if (switches_.destination) {
        std::string folder = *switches_.destination;
        // A drive root is the drive itself, as the folder dialog gives it.
        if (common::winpath::IsDriveRoot(folder))
            folder.resize(2);
        const bool isFixed = !state.FLD2.empty() && common::LeadingNumber(state.FLD2) == 1;
        if (isFixed && !IsSameFolder(folder, state.DPath)) {
            Refuse("the package installs into " + state.DPath + " only, not into " + folder);
            return false;
        }
        // A fixed folder keeps the package's own spelling, which the maintenance data records.
        if (!isFixed)
            state.DPath = folder;
    }
    if (!common::winpath::IsAbsoluteFolder(state.DPath) ||
        common::winpath::HasControlCharacter(state.DPath)) {
        Refuse("the destination is not a full path: " + state.DPath);
        return false;
    }
    // Whether the folder was already there is kept before MakePath runs. MakePath's own result is
    // not checked; the second DirectoryExists decides.
    destinationExisted_ = platform_.fs.DirectoryExists(state.DPath);
    platform::MakePath(platform_.fs, state.DPath);
    if (!platform_.fs.DirectoryExists(state.DPath)) {
        Refuse("the destination cannot be made: " + state.DPath);
        return false;
    }
    log_.Line("destination " + state.DPath);
    return true;
}

bool FrmSetup::ChooseUnattendedComponents() {
    // Without a type switch the run is Full. Exactly one of the three option buttons is set to 1,
    // so later code reading them sees the same choice a dialog would leave.
    const SetupType type = switches_.type.value_or(SetupType::Full);
    optTypical.SetValue(type == SetupType::Typical ? 1 : 0);
    optAll.SetValue(type == SetupType::Full ? 1 : 0);
    optCustom.SetValue(type == SetupType::Custom ? 1 : 0);
    log_.Line("setup type " + std::string(ToString(type)));
    if (type != SetupType::Custom)
        return true;
    // Only Custom builds the group table here. A missing files.lst gives an empty text. The
    // all-selected rows from BuildGroupTable are then cut back to the always-install rows.
    const std::string list = platform_.fs.ReadAllOrEmpty("files.lst");
    state.groups = BuildGroupTable(common::package::ReadFileList(list));
    for (GroupRow& row : state.groups.rows)
        row.selected = row.alwaysInstall == 1;
    // Each name is compared without letter case to the row's shown name; the main group is shown
    // as texts_->mainGroupName. Every matching row is selected, not only the first. A single
    // unknown name refuses the whole run.
    for (const std::string& name : switches_.components.value_or(std::vector<std::string>{})) {
        bool isFound = false;
        for (GroupRow& row : state.groups.rows) {
            const std::string shown = row.isMainGroup ? std::string(texts_->mainGroupName) : row.name;
            if (common::winpath::EqualsIgnoreCase(shown, name))
                row.selected = isFound = true;
        }
        if (!isFound) {
            Refuse("no component is named " + name);
            return false;
        }
    }
    for (const GroupRow& row : state.groups.rows)
        if (row.selected)
            log_.Line("component " + (row.isMainGroup ? std::string(texts_->mainGroupName) : row.name));
    return true;
}

// Every caller returns false right after this call, so nothing further of the unattended run
// follows it.
void FrmSetup::Refuse(std::string_view reason) {
    log_.Line("nothing installed: " + std::string(reason));
    EndWith(exitcode::kRefused);
}

} // namespace setup
