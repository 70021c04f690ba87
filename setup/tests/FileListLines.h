// setup/tests/FileListLines.h: files.lst lines for the tests, built from groups and plain names.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace setup::testing {

using Lines = std::vector<std::string>;

/// A group header with its description "<name> files"; a null `modifyFlag` leaves the flag out.
inline Lines Group(const std::string& name, const std::string& path, const char* modifyFlag) {
    Lines lines{"[Group]", "Name", name, "Path", path, "Desc", name + " files"};
    if (modifyFlag) {
        lines.push_back("ModifyFlag");
        lines.push_back(modifyFlag);
    }
    return lines;
}

inline Lines Concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace setup::testing
