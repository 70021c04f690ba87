// setup/FileWalk.cpp: the decisions of the file walk.
#include "setup/FileWalk.h"

#include "common/LeadingNumber.h"
#include "common/WinPath.h"

namespace setup {

using common::package::LineKind;
using common::package::NameCheck;

namespace {

// At namespace scope: a function's static would need a thread-safe guard, and with it the C++ library's
// exception and threads runtime in Setup.exe.
const std::string kMainFolder;

// A negative group index stands for the lines before the first group, whose folder part is the
// empty kMainFolder; any other index is used unchecked against list.groups.
const std::string& GroupPath(const common::package::FileList& list, int groupIndex) {
    return groupIndex < 0 ? kMainFolder : list.groups[static_cast<std::size_t>(groupIndex)].path;
}

} // namespace

WalkPlan PlanWalk(const common::package::FileList& list, const GroupTable& table, SetupType type,
                  std::string_view installRoot) {
    WalkPlan plan;
    // Exactly one step is pushed per line, refused or not, so the steps stay aligned with the
    // list's lines.
    plan.steps.reserve(list.lines.size());
    bool alwaysInstall = false;
    for (const common::package::FileListLine& line : list.lines) {
        if (line.kind == LineKind::Value && line.after == common::package::Keyword::ModifyFlag)
            alwaysInstall = common::LeadingNumber(line.text) == 1;
        WalkStep step;
        step.special = line.kind != LineKind::File;
        // Lines of the main group (group < 0) are never skipped by Typical, whatever the
        // always-install state is.
        const bool typicalSkips = type == SetupType::Typical && line.group >= 0 && !alwaysInstall;
        // Only file lines with a non-empty name count as wanted, so keyword lines and empty names
        // never copy or get refused.
        const bool wanted = !step.special && line.name != NameCheck::Empty && !typicalSkips;
        const NameCheck folderCheck =
            line.group < 0 ? NameCheck::Valid : list.groups[static_cast<std::size_t>(line.group)].pathCheck;
        const bool selected = line.group < 0 || table.IsSelected(line.group);
        // A line in an unselected group, or in a group whose folder check is not Valid, gets no
        // folder and no copy; only a wanted line of a selected group whose check is exactly
        // Invalid is reported as refused.
        if (folderCheck != NameCheck::Valid || !selected) {
            if (wanted && selected && folderCheck == NameCheck::Invalid) {
                step.refusal = Refusal::UnsafeFolder;
                // The refused path joins the group's path as the list gives it, not under
                // installRoot, since the unsafe folder is never resolved.
                step.refused = common::winpath::Join(GroupPath(list, line.group), line.text);
            }
            plan.steps.push_back(std::move(step));
            continue;
        }
        // The folder is set for every line that passes the gate, keyword lines included, so a
        // group with no files still gets its folder made.
        step.folder = line.group < 0 ? std::string(installRoot)
                                     : common::package::GroupFolder(installRoot, GroupPath(list, line.group));
        // Here a wanted name is either Valid and copied, or any other check and refused under the
        // resolved folder.
        if (wanted && line.name == NameCheck::Valid) {
            step.copies = true;
            step.payloadNumber = line.payloadNumber;
            step.name = line.text;
            // copyCount ends equal to the number of steps with copies set.
            ++plan.copyCount;
        } else if (wanted) {
            step.refusal = Refusal::UnsafeName;
            step.refused = common::winpath::Join(step.folder, line.text);
        }
        plan.steps.push_back(std::move(step));
    }
    return plan;
}

// For example, payload number 3 joins the folder with the payload's file name, "setup3.00" by the
// setupN.00 pattern.
std::string PayloadSource(std::string_view folder, int payloadNumber) {
    return common::winpath::Join(folder, common::package::PayloadFileName(payloadNumber));
}

} // namespace setup
