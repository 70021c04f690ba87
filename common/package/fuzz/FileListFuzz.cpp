// common/package/fuzz/FileListFuzz.cpp: files.lst from any bytes. Beyond not crashing: file lines are
// numbered 1, 2, … without gaps, a Valid name or group path never leads out of its folder, and writing
// the lines back reads again to the same classification.
#include "common/WinPath.h"
#include "common/package/FileList.h"
#include "common/package/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace common::package;
using common::package::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const FileList list = ReadFileList(bytes);

    int expectedNumber = 0;
    std::vector<std::string> texts;
    for (const FileListLine& line : list.lines) {
        texts.push_back(line.text);
        Check(line.group >= -1 && line.group < static_cast<int>(list.groups.size()), "group index in range");
        if (line.kind != LineKind::File) {
            Check(line.payloadNumber == 0, "only file lines take a payload number");
            continue;
        }
        Check(line.payloadNumber == ++expectedNumber, "payload numbers run 1, 2, … without gaps");
        if (line.name == NameCheck::Valid) {
            const std::string path = common::winpath::Join("D:\\Dest", line.text);
            Check(common::winpath::ParentFolder(path) == "D:\\Dest", "a valid name stays in its folder");
        }
    }
    Check(expectedNumber == list.payloadCount, "payload count");
    for (const ProgramGroup& group : list.groups) {
        if (group.pathCheck == NameCheck::Valid) {
            const std::string folder = GroupFolder("D:\\Dest", group.path);
            Check(folder.starts_with("D:\\Dest"), "a valid group folder lies under the destination");
            Check(folder.size() == 7 || folder[7] == '\\', "a valid group folder is not a sibling");
        }
    }

    // Lines holding no line break write and read back the same.
    const FileList again = ReadFileList(WriteFileList(texts));
    Check(again.lines.size() == list.lines.size(), "round trip keeps the line count");
    for (std::size_t i = 0; i < again.lines.size(); ++i) {
        Check(again.lines[i].kind == list.lines[i].kind, "round trip keeps the line kinds");
        Check(again.lines[i].payloadNumber == list.lines[i].payloadNumber, "round trip keeps the numbers");
    }
    return 0;
}
