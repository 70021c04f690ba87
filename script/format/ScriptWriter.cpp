// script/format/ScriptWriter.cpp: builds the whole script text in one string; a regeneration rebuilds it
// from scratch, so its cost is linear in the size of the script.
#include "script/format/ScriptWriter.h"

#include "common/Cp1251.h"
#include "script/format/ScriptSections.h"

#include <cstddef>
#include <vector>

namespace script::format {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Collects the whole text in one string. Finish moves the string out, so a builder serves for one
// text only.
class TextBuilder {
  public:
    /// One line and its line end.
    void Line(std::string_view text) {
        // A CR or LF inside a text becomes a blank. An extra line would be read as the next value
        // or would shift the parity of a pair section.
        for (const char c : text)
            out_.push_back(c == '\r' || c == '\n' ? ' ' : c);
        out_ += kLineEnd;
    }
    // Appends the pieces directly instead of building the temporary string that OptionHeader
    // returns.
    void Header(Section section) {
        out_ += kOptionPrefix;
        out_ += SectionKey(section);
        out_ += kOptionSuffix;
        out_ += kLineEnd;
    }
    // Writes the display text and then the partner for each index. This puts the display texts on
    // the section's first data line and on every second line after it, which is the parity the
    // reader uses.
    void Pairs(const PairList& list) {
        for (std::size_t i = 0; i < list.Size(); ++i) {
            Line(list.DisplayAt(i));
            Line(list.PartnerAt(i));
        }
    }
    void Lines(const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            Line(line);
    }
    void Reserve(std::size_t size) { out_.reserve(size); }
    std::string Finish() {
        out_ += kEndLine;
        return std::move(out_);
    }

  private:
    std::string out_;
};

// The first four flag sections are written with a leading blank; DisableFolderChange is written
// without one.
std::string_view SpacedFlag(bool flag) {
    return flag ? " 1" : " 0";
}

// Counts the bytes of the lines with their CR LF, so "ab" counts 4.
std::size_t TextSize(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + kLineEnd.size();
    return size;
}

// Enough for the lists, which are nearly all of a large script; the fixed lines fit into the slack.
std::size_t EstimatedSize(const Script& script) {
    // The 4096 bytes of slack cover the header lines, the scalar texts and the 21 background
    // lines. A larger text only makes the string grow past its reserve.
    return 4096 + TextSize(script.files.display) + TextSize(script.files.partner) +
           TextSize(script.systemFiles.display) + TextSize(script.systemFiles.partner) +
           TextSize(script.fonts.display) + TextSize(script.fonts.partner) + TextSize(script.registryValues) +
           TextSize(script.customDialogs.display) + TextSize(script.customDialogs.partner) +
           TextSize(script.shortcuts);
}

} // namespace

std::string WriteScriptText(const Script& script) {
    TextBuilder text;
    text.Reserve(EstimatedSize(script));
    text.Line(kHeaderLine);
    text.Line("");
    // kSections gives the file order. Every section header is written, even when its list is
    // empty.
    for (Section section : kSections) {
        text.Header(section);
        switch (section) {
        case Section::MainWindowTitle:
            text.Line(script.programName);
            break;
        case Section::UseUnpak:
            text.Line(SpacedFlag(script.useUninstaller));
            break;
        case Section::UseArchiver:
            text.Line(SpacedFlag(script.archivePayload));
            break;
        case Section::NoMaintenance:
            text.Line(SpacedFlag(script.noMaintenanceWindow));
            break;
        case Section::AutoReg:
            text.Line(SpacedFlag(script.addToProgramList));
            break;
        case Section::DefaultFont:
            text.Line(script.defaultFont);
            break;
        case Section::AllFiles:
            text.Pairs(script.files);
            break;
        case Section::SystemFiles:
            text.Pairs(script.systemFiles);
            break;
        case Section::FontFiles:
            text.Pairs(script.fonts);
            break;
        case Section::WinRegEntries:
            text.Lines(script.registryValues);
            break;
        case Section::WindowType:
            // Values 0 to 20 follow the background table, which is the order in which the reader
            // counts the section's data lines.
            for (int k = 0; k < kBackgroundValueCount; ++k)
                text.Line(BackgroundValueText(script.background, k));
            break;
        case Section::CustomDialogs:
            text.Pairs(script.customDialogs);
            break;
        case Section::ShortcutList:
            text.Lines(script.shortcuts);
            break;
        case Section::DefaultFolder:
            text.Line(script.defaultFolder);
            break;
        case Section::DisableFolderChange:
            text.Line(script.lockDefaultFolder ? "1" : "0");
            break;
        }
    }
    // No line end follows EndScript; ScriptFileBytes adds it.
    return text.Finish();
}

std::string ScriptFileBytes(std::string_view scriptText) {
    std::string text(scriptText);
    text += kLineEnd;
    // The text is converted to Windows-1251 only here, so the script text stays UTF-8 everywhere
    // else.
    return common::cp1251::FromUtf8(text);
}

} // namespace script::format
