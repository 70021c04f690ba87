// common/package/FileList.cpp: classification, payload numbering and groups of files.lst.
#include "common/package/FileList.h"

#include "common/LeadingNumber.h"
#include "common/LineFile.h"
#include "common/WinPath.h"

#include <array>
#include <cstddef>
#include <utility>

namespace common::package {

namespace {

// Both KeywordOf and KeywordText scan this table, so each keyword appears once; None is left out,
// so KeywordText gives "" for it.
constexpr std::array<std::pair<Keyword, std::string_view>, 5> kKeywords = {{
    {Keyword::Group, "[Group]"},
    {Keyword::Name, "Name"},
    {Keyword::Path, "Path"},
    {Keyword::Desc, "Desc"},
    {Keyword::ModifyFlag, "ModifyFlag"},
}};

// A group path begins with the separator that joins it to the destination folder.
std::string_view WithoutLeadingSeparator(std::string_view path) {
    // Only one separator goes: "\\srv" leaves "\srv", which HasUnsafeComponent then rejects as
    // rooted.
    if (!path.empty() && (path.front() == '\\' || path.front() == '/'))
        path.remove_prefix(1);
    return path;
}

void SetGroupValue(ProgramGroup& group, Keyword keyword, const std::string& value) {
    switch (keyword) {
    case Keyword::Name:
        group.name = value;
        break;
    case Keyword::Path:
        group.path = value;
        group.pathCheck = CheckGroupPath(value);
        break;
    case Keyword::Desc:
        group.description = value;
        break;
    case Keyword::ModifyFlag:
        group.hasModifyFlag = true;
        // hasModifyFlag records that the pair is present whatever its value; only a value reading
        // as exactly 1 sets alwaysInstall.
        group.alwaysInstall = LeadingNumber(value) == 1.0;
        break;
    // These carry no value of their own, so nothing is stored.
    case Keyword::None:
    case Keyword::Group:
        break;
    }
}

} // namespace

Keyword KeywordOf(std::string_view line) {
    for (const auto& [keyword, text] : kKeywords) {
        if (line == text)
            return keyword;
    }
    return Keyword::None;
}

std::string_view KeywordText(Keyword keyword) {
    for (const auto& [candidate, text] : kKeywords) {
        if (candidate == keyword)
            return text;
    }
    return {};
}

std::string_view ToString(LineKind kind) {
    switch (kind) {
    case LineKind::Keyword:
        return "keyword";
    case LineKind::Value:
        return "value";
    case LineKind::File:
        return "file";
    }
    return "unknown";
}

FileList ReadFileList(std::string_view bytes) {
    FileList list;
    // The keyword of the line before; None for the first line, so a first line is never a value.
    Keyword previous = Keyword::None;
    for (std::string& text : linefile::ReadLines(bytes)) {
        FileListLine line;
        line.keyword = KeywordOf(text);
        line.after = previous;
        // A value belongs to the group open before this line, even when the value is itself "[Group]".
        if (previous != Keyword::None && !list.groups.empty())
            SetGroupValue(list.groups.back(), previous, text);
        // The keyword test comes before the value test. After "Name", a "[Group]" line both
        // becomes the name of the open group and opens a new group.
        if (line.keyword != Keyword::None) {
            line.kind = LineKind::Keyword;
            if (line.keyword == Keyword::Group)
                list.groups.emplace_back();
        } else if (previous != Keyword::None) {
            line.kind = LineKind::Value;
        } else {
            line.kind = LineKind::File;
            // Every File line takes the next number, including empty and Invalid ones, so skipping
            // a line never shifts the payload of later lines.
            line.payloadNumber = ++list.payloadCount;
            line.name = CheckFileName(text);
        }
        // The index is taken after a possible emplace_back, so a "[Group]" line belongs to the
        // group it opens; lines before the first group get -1.
        line.group = static_cast<int>(list.groups.size()) - 1;
        previous = line.keyword;
        // The text is moved only now, after CheckFileName and SetGroupValue have read it.
        line.text = std::move(text);
        list.lines.push_back(std::move(line));
    }
    return list;
}

std::string WriteFileList(const std::vector<std::string>& displayTexts) {
    return linefile::WriteLines(displayTexts);
}

std::vector<std::string> GroupBlockLines(std::string_view name, std::string_view path,
                                         std::string_view description, std::optional<bool> alwaysInstall) {
    // ReadFileList pairs each keyword with the line after it, so this order gives back the same
    // name, path and description.
    std::vector<std::string> lines = {
        std::string(KeywordText(Keyword::Group)),
        std::string(KeywordText(Keyword::Name)),
        std::string(name),
        std::string(KeywordText(Keyword::Path)),
        std::string(path),
        std::string(KeywordText(Keyword::Desc)),
        std::string(description),
    };
    // With nullopt the pair is left out, and a reader then keeps hasModifyFlag false and
    // alwaysInstall false.
    if (alwaysInstall) {
        lines.emplace_back(KeywordText(Keyword::ModifyFlag));
        lines.emplace_back(*alwaysInstall ? "1" : "0");
    }
    return lines;
}

std::vector<int> NumberPayload(const std::vector<std::string>& sourcePaths) {
    std::vector<int> numbers;
    numbers.reserve(sourcePaths.size());
    int counter = 0;
    for (const std::string& source : sourcePaths)
        numbers.push_back(source.empty() ? 0 : ++counter);
    return numbers;
}

std::string PayloadFileName(int payloadNumber) {
    // For example, 12 gives "setup12.00".
    return "setup" + std::to_string(payloadNumber) + ".00";
}

NameCheck CheckGroupPath(std::string_view path) {
    if (path.empty())
        return NameCheck::Empty;
    // "\bin" is checked as "bin" and is Valid; "..\x" and "\\srv" are Invalid.
    return winpath::HasUnsafeComponent(WithoutLeadingSeparator(path)) ? NameCheck::Invalid : NameCheck::Valid;
}

std::string GroupFolder(std::string_view destinationFolder, std::string_view groupPath) {
    // The same leading separator is dropped here as in CheckGroupPath, so "\bin" and "bin" give
    // the same folder: "D:\App" gives "D:\App\bin".
    return winpath::Join(destinationFolder, WithoutLeadingSeparator(groupPath));
}

} // namespace common::package
