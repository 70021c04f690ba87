// script/format/ScriptReader.cpp: one pass over the lines with the current section as the reader's state.
#include "script/format/ScriptReader.h"

#include "common/Cp1251.h"
#include "common/LeadingNumber.h"
#include "script/format/ScriptSections.h"

#include <cstddef>
#include <optional>

namespace script::format {

namespace {

// The lines before the first option header (None) and the lines of a section with an unknown key
// (Unknown) are read and ignored.
enum class State { None, Unknown, Known };

// 0 or 1 by the leading-number rule, rounded; other numbers leave the flag alone.
void SetFlag(bool& flag, std::string_view line) {
    const long long number = common::LeadingWholeNumber(line);
    if (number == 0 || number == 1)
        flag = number == 1;
}

void AppendPairLine(PairList& list, bool isDisplay, std::string_view line) {
    (isDisplay ? list.display : list.partner).emplace_back(line);
}

class Reader {
  public:
    explicit Reader(Script& script) : script_(script) {}

    void Open(Section section, std::size_t lineNumber) {
        state_ = State::Known;
        section_ = section;
        firstDataLine_ = lineNumber + 1;
        dataIndex_ = 0;
    }
    void OpenUnknown() { state_ = State::Unknown; }

    void Data(std::string_view line, std::size_t lineNumber) {
        if (state_ != State::Known)
            return;
        const bool isDisplay = (lineNumber - firstDataLine_) % 2 == 0;
        switch (section_) {
        case Section::MainWindowTitle:
            script_.programName = line;
            break;
        case Section::UseUnpak:
            script_.useUninstaller = common::LeadingNumber(line) == 1.0;
            break;
        case Section::UseArchiver:
            SetFlag(script_.archivePayload, line);
            break;
        case Section::NoMaintenance:
            SetFlag(script_.noMaintenanceWindow, line);
            break;
        case Section::AutoReg:
            SetFlag(script_.addToProgramList, line);
            break;
        case Section::DefaultFont:
            script_.defaultFont = line.empty() ? kDefaultFontName : line;
            break;
        case Section::AllFiles:
            AppendPairLine(script_.files, isDisplay, line);
            break;
        case Section::SystemFiles:
            AppendPairLine(script_.systemFiles, isDisplay, line);
            break;
        case Section::FontFiles:
            AppendPairLine(script_.fonts, isDisplay, line);
            break;
        case Section::WinRegEntries:
            script_.registryValues.emplace_back(line);
            break;
        case Section::WindowType:
            if (dataIndex_ < kBackgroundValueCount)
                SetBackgroundValueFromLine(script_.background, dataIndex_, line);
            break;
        case Section::CustomDialogs:
            AppendPairLine(script_.customDialogs, isDisplay, line);
            break;
        case Section::ShortcutList:
            if (!line.empty())
                script_.shortcuts.emplace_back(line);
            break;
        case Section::DefaultFolder:
            script_.defaultFolder = line;
            break;
        case Section::DisableFolderChange:
            SetFlag(script_.lockDefaultFolder, line);
            break;
        }
        if (dataIndex_ < kBackgroundValueCount)
            ++dataIndex_;
    }

  private:
    Script& script_;
    State state_ = State::None;
    Section section_ = Section::MainWindowTitle;
    std::size_t firstDataLine_ = 0;
    int dataIndex_ = 0; // counts the section's lines, up to the 21 of the background section
};

// The lines of a text, as views into it, with the line ends of common::linefile::SplitLines: CR LF, or a
// lone LF or CR; a missing end of the last line is accepted and a final line end adds no empty line. A
// large script is read without a copy of every line.
class LineCursor {
  public:
    explicit LineCursor(std::string_view text) : text_(text) {}
    bool Next(std::string_view& line) {
        if (pos_ >= text_.size())
            return false;
        const std::size_t end = text_.find_first_of("\r\n", pos_);
        if (end == std::string_view::npos) {
            line = text_.substr(pos_);
            pos_ = text_.size();
            return true;
        }
        line = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        if (text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n')
            ++pos_;
        return true;
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

std::string ReadScript(std::string_view cp1251Bytes, Script& script) {
    ClearAllLists(script);
    const std::string utf8 = common::cp1251::ToUtf8(cp1251Bytes);
    std::string text;
    text.reserve(utf8.size() + 2);
    Reader reader(script);
    LineCursor cursor(utf8);
    std::string_view line;
    for (std::size_t lineNumber = 1; cursor.Next(line); ++lineNumber) {
        text += line;
        text += "\r\n";
        if (lineNumber <= 2)
            continue;
        if (line == kEndLine)
            break;
        if (const std::optional<Section> section = SectionOfHeader(line))
            reader.Open(*section, lineNumber);
        else if (HasOptionHeaderForm(line))
            reader.OpenUnknown();
        else
            reader.Data(line, lineNumber);
    }
    return text;
}

} // namespace script::format
