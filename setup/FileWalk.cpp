// setup/FileWalk.cpp: the decisions of the file walk.
#include "setup/FileWalk.h"

#include "common/WinPath.h"

namespace setup {

using common::package::LineKind;
using common::package::NameCheck;

namespace {

bool GroupInstalls(const common::package::FileList& list, const GroupTable& table, SetupType type,
                   int groupIndex) {
    if (groupIndex < 0)
        return true;
    const common::package::ProgramGroup& group = list.groups[static_cast<std::size_t>(groupIndex)];
    if (group.pathCheck != NameCheck::Valid || !table.IsSelected(groupIndex))
        return false;
    return type != SetupType::Typical || group.alwaysInstall;
}

} // namespace

WalkPlan PlanWalk(const common::package::FileList& list, const GroupTable& table, SetupType type,
                  std::string_view installRoot) {
    WalkPlan plan;
    plan.steps.reserve(list.lines.size());
    for (const common::package::FileListLine& line : list.lines) {
        WalkStep step;
        step.special = line.kind != LineKind::File;
        if (!step.special && line.name == NameCheck::Valid && GroupInstalls(list, table, type, line.group)) {
            step.copies = true;
            step.payloadNumber = line.payloadNumber;
            step.name = line.text;
            step.folder = line.group < 0
                              ? std::string(installRoot)
                              : common::package::GroupFolder(
                                    installRoot, list.groups[static_cast<std::size_t>(line.group)].path);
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
