// workspace/WizardLists.cpp: the script wizard's lists.
#include "workspace/WizardLists.h"

#include "common/LeadingNumber.h"
#include "common/package/FileList.h"

#include <cstddef>

namespace workspace::wizard {

namespace {

// The group dialog writes the groups it adds to the wizard the same way.
std::string GroupListEntry(std::string_view name, std::string_view path) {
    // For example, "Программа (\bin)".
    return std::string(name) + " (" + std::string(path) + ")";
}

} // namespace

// Three nine-line blocks joined into 27 lines, in the same order as InitialGroupList's entries.
std::vector<std::string> InitialGroupBlocks() {
    std::vector<std::string> blocks;
    for (const std::vector<std::string>& block :
         {common::package::GroupBlockLines("Программа", "\\bin", "Главная программная группа", true),
          common::package::GroupBlockLines("Документация", "\\doc", "Документация по приложению", false),
          common::package::GroupBlockLines("Справка", "\\hlp", "Справка по приложению", false)})
        blocks.insert(blocks.end(), block.begin(), block.end());
    return blocks;
}

std::vector<std::string> InitialGroupList() {
    return {GroupListEntry("Программа", "\\bin"), GroupListEntry("Документация", "\\doc"),
            GroupListEntry("Справка", "\\hlp")};
}

// FileEntry(2, "a.exe") gives "#2 a.exe".
std::string FileEntry(int target, std::string_view name) {
    return "#" + std::to_string(target) + " " + std::string(name);
}

// "#3 read me.txt" gives target 3 and name "read me.txt". Without a leading "#", the target stays
// 0; without a blank, the name stays empty.
FileTarget ParseFileEntry(std::string_view entry) {
    const std::size_t blank = entry.find(' ');
    const std::string_view number = entry.substr(0, blank);
    FileTarget parsed;
    if (number.starts_with('#'))
        parsed.target = static_cast<int>(common::LeadingWholeNumber(number.substr(1)));
    if (blank != std::string_view::npos)
        parsed.name = entry.substr(blank + 1);
    return parsed;
}

// Group index i carries file number i + 2. Removing index 1 sends "#3" files to "#1", turns "#4"
// into "#3", and leaves "#1" and "#2" as they are.
std::vector<std::string> RenumberAfterGroupRemoved(const std::vector<std::string>& entries, int removed) {
    const int removedTarget = removed + 2;
    std::vector<std::string> renumbered;
    renumbered.reserve(entries.size());
    for (const std::string& entry : entries) {
        const FileTarget file = ParseFileEntry(entry);
        if (file.target == removedTarget)
            renumbered.push_back(FileEntry(kMainTarget, file.name));
        else if (file.target > removedTarget)
            renumbered.push_back(FileEntry(file.target - 1, file.name));
        else
            renumbered.push_back(entry);
    }
    return renumbered;
}

namespace {

// An index past the end gives an empty line, so a short paths or blocks list yields blanks instead
// of reading out of range.
const std::string& At(const std::vector<std::string>& lines, std::size_t i) {
    static const std::string empty;
    return i < lines.size() ? lines[i] : empty;
}

void Append(script::PairList& list, std::string_view display, std::string_view partner) {
    list.display.emplace_back(display);
    list.partner.emplace_back(partner);
}

} // namespace

script::PairList FinishedFileList(const std::vector<std::string>& entries,
                                  const std::vector<std::string>& paths,
                                  const std::vector<std::string>& groupBlocks, int groupCount) {
    std::vector<FileTarget> files;
    files.reserve(entries.size());
    for (const std::string& entry : entries) {
        FileTarget file = ParseFileEntry(entry);
        // Only 2 to groupCount + 1 name a group; 0, 1 and anything larger fall back to the main
        // group.
        if (file.target < 2 || file.target > groupCount + 1)
            file.target = kMainTarget;
        files.push_back(std::move(file));
    }
    script::PairList list;
    const auto appendFilesOf = [&](int target) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            // Entries with no name after the number are dropped.
            if (files[i].target == target && !files[i].name.empty())
                Append(list, files[i].name, At(paths, i));
        }
    };
    appendFilesOf(kMainTarget);
    for (int group = 0; group < groupCount; ++group) {
        for (int line = 0; line < kGroupBlockLines; ++line)
            Append(list, At(groupBlocks, static_cast<std::size_t>(group * kGroupBlockLines + line)), "");
        appendFilesOf(group + 2);
    }
    return list;
}

} // namespace workspace::wizard
