// common/package/ProgramDescription.cpp: writing and reading progn.des.
#include "common/package/ProgramDescription.h"

#include "common/LeadingNumber.h"
#include "common/LineFile.h"
#include "common/Utf16.h"
#include "common/WinPath.h"
#include "common/package/NumberField.h"

#include <cstddef>
#include <vector>

namespace common::package {

namespace {

// Counts one step of NextCodePoint per character rather than bytes, so the limit on the program
// name is in characters.
std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < utf8.size(); ++count)
        (void)utf16::NextCodePoint(utf8, pos);
    return count;
}

std::string FlagText(bool isOn) {
    // Font flags are written as "-1" or "0"; IsOn reads any non-zero number as on.
    return isOn ? "-1" : "0";
}

// Five lines in the order face, size, bold, italic, underline; ReadFont reads the same offsets
// from its first index.
void AppendFont(std::vector<std::string>& lines, const FontLook& font) {
    lines.push_back(font.face);
    lines.push_back(font.size);
    lines.push_back(FlagText(font.bold));
    lines.push_back(FlagText(font.italic));
    lines.push_back(FlagText(font.underline));
}

std::vector<std::string> HeadLines(const ProgramDescription& description) {
    std::vector<std::string> lines = {description.programName, description.dialogFont,
                                      description.isBackgroundShown ? "1" : "0"};
    if (!description.isBackgroundShown) {
        lines.resize(kProgramDescriptionHeadLines);
        return lines;
    }
    const BackgroundLook& look = description.background;
    // The style goes through FormatNumberField, for example 1 becomes " 1 ". ReadStyle strips the
    // leading blank before testing for a digit.
    lines.push_back(FormatNumberField(look.style));
    lines.push_back(look.caption);
    lines.push_back(look.title);
    AppendFont(lines, look.titleFont);
    lines.push_back(look.titleColour);
    lines.push_back(look.shadowColour);
    lines.push_back(look.picture);
    lines.push_back(look.backColour);
    lines.push_back(look.bottomText);
    lines.push_back(look.bottomColour);
    // The shadow flag is written as " 1 " or " 0 ", unlike the font flags. IsOn reads both forms.
    lines.push_back(FormatNumberField(look.isShadowShown ? 1 : 0));
    AppendFont(lines, look.bottomFont);
    // 3 head lines plus 20 background lines make 23, matching kProgramDescriptionHeadLines.
    return lines;
}

bool IsOn(std::string_view line) {
    return LeadingNumber(line) != 0.0;
}

// Setup shows its own colour for anything but the two gradient styles, text included.
int ReadStyle(std::string_view line) {
    // Strips the blank that FormatNumberField puts in the sign place, so " 1 " begins with a
    // digit.
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    const bool startsWithNumber = !line.empty() && line.front() >= '0' && line.front() <= '9';
    const double style = LeadingNumber(line);
    // " 1 " gives 1 and " 0 " gives 0. "-1 ", "3", "" or text give 2.
    if (startsWithNumber && (style == 0.0 || style == 1.0))
        return static_cast<int>(style);
    return 2;
}

FontLook ReadFont(const std::vector<std::string>& lines, std::size_t first) {
    FontLook font;
    // The caller must make first + 4 a valid index; ReadProgramDescription resizes to 25 lines
    // before reading from 6 and 18.
    font.face = lines[first];
    font.size = lines[first + 1];
    font.bold = IsOn(lines[first + 2]);
    font.italic = IsOn(lines[first + 3]);
    font.underline = IsOn(lines[first + 4]);
    return font;
}

} // namespace

std::string WriteProgramDescriptionHead(const ProgramDescription& description) {
    return linefile::WriteLines(HeadLines(description));
}

std::string WriteProgramDescriptionTail(const ProgramDescription& description) {
    if (description.defaultFolder.empty())
        return linefile::WriteLines({"", ""});
    return linefile::WriteLines(
        {description.defaultFolder, FormatNumberField(description.isFolderFixed ? 1 : 0)});
}

std::string WriteProgramDescription(const ProgramDescription& description) {
    return WriteProgramDescriptionHead(description) + WriteProgramDescriptionTail(description);
}

ProgramDescription ReadProgramDescription(std::string_view bytes) {
    std::vector<std::string> lines = linefile::ReadLines(bytes);
    // Pads a short file, such as a 23-line package of an earlier build, with empty lines and drops
    // any lines past 25, so every index below exists.
    lines.resize(kProgramDescriptionLines);
    // Index i holds line i + 1.
    ProgramDescription description;
    description.programName = lines[0];
    description.dialogFont = lines[1];
    description.isBackgroundShown = IsOn(lines[2]);
    BackgroundLook& look = description.background;
    look.style = ReadStyle(lines[3]);
    look.caption = lines[4];
    look.title = lines[5];
    look.titleFont = ReadFont(lines, 6);
    look.titleColour = lines[11];
    look.shadowColour = lines[12];
    look.picture = lines[13];
    // An empty colour line reads as kDefaultBackColour, while other lines are kept as written.
    look.backColour = lines[14].empty() ? std::string(kDefaultBackColour) : lines[14];
    look.bottomText = lines[15];
    look.bottomColour = lines[16];
    look.isShadowShown = IsOn(lines[17]);
    look.bottomFont = ReadFont(lines, 18);
    description.defaultFolder = lines[23];
    // Only a value reading as exactly 1, such as " 1 " from the tail, fixes the folder; empty or
    // "-1" does not.
    description.isFolderFixed = LeadingNumber(lines[24]) == 1.0;
    return description;
}

bool IsSafeProgramName(std::string_view programName) {
    // The plain-name test uses the trimmed folder name, but the length counts the untrimmed name.
    return winpath::IsPlainFileName(ProgramFolderName(programName)) &&
           CharacterCount(programName) <= kMaxProgramNameLength;
}

std::string ProgramFolderName(std::string_view programName) {
    // For example, "Acme Inc.  " gives "Acme Inc".
    return winpath::WithoutTrailingDotsAndBlanks(programName);
}

bool IsDamaged(const ProgramDescription& description) {
    // A name too long, or a control character in either field, marks the file damaged.
    return CharacterCount(description.programName) > kMaxProgramNameLength ||
           winpath::HasControlCharacter(description.programName) ||
           winpath::HasControlCharacter(description.defaultFolder);
}

} // namespace common::package
