// common/package/ShellIni.cpp: forming and taking apart the shortcut lines.
#include "common/package/ShellIni.h"

#include "common/LineFile.h"
#include "common/WinPath.h"

#include <array>
#include <cstddef>

namespace common::package {

namespace {

// An empty field is written as one blank so that no two commas stand side by side; EmptyIfBlank
// turns it back into an empty field on reading.
std::string BlankIfEmpty(const std::string& field) {
    return field.empty() ? " " : field;
}

// Only a field of exactly one blank becomes empty; "  " or " x" stays as it is.
std::string EmptyIfBlank(std::string_view field) {
    return field == " " ? std::string() : std::string(field);
}

// Strips spaces only, not tabs, from both ends.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string FormatShortcutLine(const Shortcut& shortcut) {
    // place and windowType are written as they stand, so an empty one leaves nothing between its
    // commas; it still parses back as empty.
    const std::array<std::string, kShortcutFields> fields = {
        shortcut.place,
        BlankIfEmpty(shortcut.subFolder),
        BlankIfEmpty(shortcut.name),
        BlankIfEmpty(shortcut.targetName),
        BlankIfEmpty(shortcut.targetFolder),
        BlankIfEmpty(shortcut.hotKey),
        BlankIfEmpty(shortcut.icon),
        BlankIfEmpty(shortcut.workingFolder),
        shortcut.windowType,
        BlankIfEmpty(shortcut.description),
    };
    std::string line;
    // Commas go only between fields: ten fields give nine commas and no trailing comma.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line.push_back(',');
        line += fields[i];
    }
    return line;
}

std::string WriteShortcutList(const std::vector<std::string>& lines) {
    return linefile::WriteLines(lines);
}

ShortcutLine ParseShortcutLine(std::string_view line) {
    std::array<std::string, kShortcutFields> fields;
    std::size_t field = 0;
    std::size_t start = 0;
    // At most nine commas are split, filling fields 0 to 8; the rest of the line, commas included,
    // is left for field 9.
    while (field + 1 < fields.size()) {
        const std::size_t comma = line.find(',', start);
        // A line with fewer commas stops early: "D,x" fills field 0 with "D" and leaves field at
        // 1.
        if (comma == std::string_view::npos)
            break;
        fields[field++] = EmptyIfBlank(line.substr(start, comma - start));
        start = comma + 1;
    }
    ShortcutLine parsed;
    // Complete exactly when nine commas were found, leaving field at 9.
    parsed.isComplete = field + 1 == fields.size();
    // The rest of the line: the description of a complete line, else the last field present.
    const std::string_view rest = line.substr(start);
    // A complete line's description is trimmed of blanks, so a one-blank description becomes empty
    // too; otherwise the untrimmed rest fills the next field, so "D,x" gives subFolder "x" and
    // later fields stay empty.
    fields[field] = parsed.isComplete ? std::string(TrimBlanks(rest)) : EmptyIfBlank(rest);

    Shortcut& s = parsed.fields;
    s.place = fields[0];
    s.subFolder = fields[1];
    s.name = fields[2];
    s.targetName = fields[3];
    s.targetFolder = fields[4];
    s.hotKey = fields[5];
    s.icon = fields[6];
    s.workingFolder = fields[7];
    s.windowType = fields[8];
    s.description = fields[9];
    // Only the sub-folder and the name take part in isSafe, and the name is checked with ".lnk"
    // appended.
    parsed.isSafe = !winpath::HasUnsafeComponent(s.subFolder) && winpath::IsPlainFileName(s.name + ".lnk");
    return parsed;
}

std::vector<ShortcutLine> ReadShortcutList(std::string_view bytes) {
    std::vector<ShortcutLine> lines;
    // Every line becomes a ShortcutLine; an empty line parses as incomplete with all fields empty.
    for (const std::string& line : linefile::ReadLines(bytes))
        lines.push_back(ParseShortcutLine(line));
    return lines;
}

} // namespace common::package
