// setup/FileWalk.cpp: the decisions of the file walk.
#include "setup/FileWalk.h"

#include "common/LeadingNumber.h"
#include "common/WinPath.h"

namespace setup {

using common::package::LineKind;
using common::package::NameCheck;

namespace {

bool PassesGroupGate(const common::package::FileList& list, const GroupTable& table, int groupIndex) {
    if (groupIndex < 0)
        return true;
    const common::package::ProgramGroup& group = list.groups[static_cast<std::size_t>(groupIndex)];
    return group.pathCheck == NameCheck::Valid && table.IsSelected(groupIndex);
}

} // namespace

WalkPlan PlanWalk(const common::package::FileList& list, const GroupTable& table, SetupType type,
                  std::string_view installRoot) {
    WalkPlan plan;
    plan.steps.reserve(list.lines.size());
    bool alwaysInstall = false;
    for (const common::package::FileListLine& line : list.lines) {
        if (line.kind == LineKind::Value && line.after == common::package::Keyword::ModifyFlag)
            alwaysInstall = common::LeadingNumber(line.text) == 1;
        WalkStep step;
        step.special = line.kind != LineKind::File;
        if (!PassesGroupGate(list, table, line.group)) {
            plan.steps.push_back(std::move(step));
            continue;
        }
        step.folder = line.group < 0
                          ? std::string(installRoot)
                          : common::package::GroupFolder(
                                installRoot, list.groups[static_cast<std::size_t>(line.group)].path);
        const bool typicalSkips = type == SetupType::Typical && line.group >= 0 && !alwaysInstall;
        if (!step.special && line.name == NameCheck::Valid && !typicalSkips) {
            step.copies = true;
            step.payloadNumber = line.payloadNumber;
            step.name = line.text;
            ++plan.copyCount;
        }
        plan.steps.push_back(std::move(step));
    }
    return plan;
}

std::string PayloadSource(std::string_view folder, int payloadNumber) {
    return common::winpath::Join(folder, common::package::PayloadFileName(payloadNumber));
}

} // namespace setup
