// script/model/FileListGroups.cpp: the file list seen through the files.lst classification.
#include "script/model/FileListGroups.h"

#include "common/package/FileList.h"

namespace script {

common::package::FileList ClassifyFileList(const PairList& files) {
    // The file writer turns a line break inside a text into a blank, so the written file has exactly
    // one line per entry and line i stays entry i.
    return common::package::ReadFileList(common::package::WriteFileList(files.display));
}

bool IsGroupLine(const common::package::FileList& list, std::size_t i) {
    return i < list.lines.size() && list.lines[i].kind != common::package::LineKind::File;
}

std::vector<std::size_t> GroupFiles(const common::package::FileList& list, int group) {
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < list.lines.size(); ++i) {
        const common::package::FileListLine& line = list.lines[i];
        if (line.kind == common::package::LineKind::File && line.group == group)
            indices.push_back(i);
    }
    return indices;
}

void AppendGroupBlock(PairList& files, std::string_view name, std::string_view path,
                      std::string_view description, std::optional<bool> alwaysInstall) {
    // A block goes after every entry, so a shorter sequence (an odd pair section) is first filled up.
    const std::size_t size = files.Size();
    files.display.resize(size);
    files.partner.resize(size);
    for (std::string& line : common::package::GroupBlockLines(name, path, description, alwaysInstall)) {
        files.display.push_back(std::move(line));
        files.partner.emplace_back();
    }
}

} // namespace script
